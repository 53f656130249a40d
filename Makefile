# Thin wrapper over CMake; see README.md.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps test-deps build play test sanitize fuzz bench assets levels web serve-web test-web clean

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

# Each fuzz target for FUZZ_SECONDS (docs/reliability.md); FUZZ_WORKERS in parallel each.
FUZZ_SECONDS ?= 60
FUZZ_WORKERS ?= 1
fuzz: deps
	@scripts/install-deps.sh scripts/fuzz-packages.txt
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	tests/fuzz/run.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_WORKERS)

bench: deps
	@cmake -S . -B build-bench $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-bench -j $(JOBS) --target benchmarks
	build-bench/bench/benchmarks

assets:
	@scripts/install-deps.sh art/packages.txt
	bash art/render.sh

# Every Level_N measured with its recorded solution and solved unaided: docs/levels-report.md
# and its plot (docs/levels.md, "Difficulty and the solver").
levels: build
	@scripts/install-deps.sh scripts/levels-packages.txt
	$(BUILD)/slingbound-solve --report docs/levels-report.md --plot-data $(BUILD)/levels-report.dat --max-states 600
	gnuplot -e "data='$(BUILD)/levels-report.dat'; output='docs/levels-report.png'" tools/solver/levels-report.gp

# The game as a web page (docs/web.md). The first build makes the libraries from Debian's
# sources into a cache of their own; later builds reuse it.
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
web:
	@scripts/install-deps.sh scripts/web-packages.txt
	@JOBS=$(JOBS) scripts/web-build.sh $(WEB_BUILD)

# On every address of this machine, so that a phone on the same network can open it.
serve-web:
	@echo "serving $(WEB_BUILD) on port $(WEB_PORT): http://$$(hostname -I 2>/dev/null | cut -d' ' -f1):$(WEB_PORT)/"
	python3 -m http.server $(WEB_PORT) --bind 0.0.0.0 --directory $(WEB_BUILD)

# Headless Chromium plays the built page with touches.
test-web: web
	@command -v npm >/dev/null || scripts/install-deps.sh scripts/npm-packages.txt
	@cd web && npm install --no-audit --no-fund --silent
	cd web && WEB_BUILD=$(abspath $(WEB_BUILD)) node --test test/*.test.mjs

clean:
	rm -rf $(BUILD) build-asan build-bench build-fuzz $(WEB_BUILD)
