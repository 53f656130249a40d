# Thin wrapper over CMake; see README.md.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps test-deps build play test sanitize bench assets clean

deps:
	@scripts/install-deps.sh

# The tests also re-render the art to prove the committed files are fresh, and pass
# maps through Tiled.
test-deps:
	@scripts/install-deps.sh art/packages.txt scripts/tiled-packages.txt

build: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/slingbound $(ARGS)

test: test-deps build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

sanitize: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: deps
	@cmake -S . -B build-bench $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-bench -j $(JOBS) --target benchmarks
	build-bench/bench/benchmarks

assets:
	@scripts/install-deps.sh art/packages.txt
	bash art/render.sh

clean:
	rm -rf $(BUILD) build-asan build-bench
