/*
 * Checks when tasks start, resume and end, using a component that records its steps with the frame
 * they ran in. The fixture puts one Stepper on a fresh engine; a test starts tasks on it, runs
 * frames of 0.02 s and compares the recorded steps. The later tests tell apart deactivating the
 * object, disabling the component and destroying the object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

// Records the steps of its tasks as "label@frame".
class Stepper : public sb::Component {
 public:
  std::vector<std::string> steps;
  int registered = 0;

  void Note(const std::string& label) { steps.push_back(label + "@" + std::to_string(engine().time().FrameCount())); }

  sb::Task Scaled(double seconds) {
    Note("begin");
    co_await sb::WaitSeconds(seconds);
    Note("scaled");
  }
  sb::Task Unscaled(double seconds) {
    co_await sb::WaitUnscaledSeconds(seconds);
    Note("unscaled");
  }
  sb::Task Frames(int count) {
    // Waits before it notes, so starting the task records nothing and each later frame adds one
    // step until count is reached.
    for (int i = 0; i < count; ++i) {
      co_await sb::NextFrame();
      Note("frame");
    }
  }
  sb::Task StopsItself() {
    Note("self");
    // Called while the coroutine is still running, so it must stay alive up to the co_await below.
    // "never" would be noted only if it were resumed.
    StopTask("StopsItself");
    co_await sb::NextFrame();
    Note("never");
  }

 protected:
  void OnEnable() override {
    // Counts activations: 1 after the component is added, 2 after the object was switched off and
    // on.
    ++registered;
    engine().events().AddListener("Ping", this, &Stepper::Ping);
  }
  void OnDisable() override { engine().events().RemoveListener("Ping", this, &Stepper::Ping); }

 private:
  void Ping() { Note("ping"); }
};

class TaskTest : public ::testing::Test {
 protected:
  TaskTest() {
    t->registry().Register<Stepper>("Stepper");
    object = t->world().CreateObject("Stepper");
    stepper = object->AddComponent<Stepper>();
  }
  TestEngine t;
  sb::GameObject* object;
  Stepper* stepper;
};

TEST_F(TaskTest, FirstStepRunsInsideTheStartingCall) {
  stepper->StartTask("Scaled", stepper->Scaled(1));
  EXPECT_EQ(stepper->steps, (std::vector<std::string>{"begin@0"}));
}

TEST_F(TaskTest, ScaledWaitEndsAfterItsGameTime) {
  stepper->StartTask("Scaled", stepper->Scaled(1));
  // 49 frames make 0.98 s, just short of the wait; the 50th completes the second.
  t.RunFrames(49);
  EXPECT_EQ(stepper->steps.size(), 1u);
  t.RunFrames(1);
  EXPECT_EQ(stepper->steps.back(), "scaled@50");
}

TEST_F(TaskTest, ScaledWaitStandsStillAtTimeScaleZeroWhileUnscaledRuns) {
  t->time().SetTimeScale(0);
  stepper->StartTask("Scaled", stepper->Scaled(0.1));
  stepper->StartTask("Unscaled", stepper->Unscaled(0.1));
  t.RunFrames(20);
  // Unscaled time still passes at 0.02 s a frame, so 0.1 s is over in frame 5. The scaled wait
  // needs its own five frames after the scale is back, which are frames 21 to 25.
  EXPECT_EQ(stepper->steps, (std::vector<std::string>{"begin@0", "unscaled@5"}));
  t->time().SetTimeScale(1);
  t.RunFrames(5);
  EXPECT_EQ(stepper->steps.back(), "scaled@25");
}

TEST_F(TaskTest, StopByHandleByNameAndAll) {
  sb::TaskHandle h = stepper->StartTask("A", stepper->Frames(10));
  stepper->StartTask("B", stepper->Frames(10));
  // Two tasks share the name "B", and StopTask("B") must end both. The counts show it: 3 steps
  // from three tasks, 5 after the handle stopped one, and still 5 once the name stopped the rest.
  stepper->StartTask("B", stepper->Frames(10));
  t.RunFrames(1);
  EXPECT_EQ(stepper->steps.size(), 3u);
  stepper->StopTask(h);
  EXPECT_FALSE(t->tasks().IsRunning(h));
  t.RunFrames(1);
  EXPECT_EQ(stepper->steps.size(), 5u);
  stepper->StopTask("B");
  t.RunFrames(1);
  EXPECT_EQ(stepper->steps.size(), 5u);
  stepper->StartTask("C", stepper->Frames(10));
  stepper->StopAllTasks();
  EXPECT_EQ(t->tasks().CountOf(stepper), 0u);
}

TEST_F(TaskTest, ATaskMayStopItselfSafely) {
  stepper->StartTask("StopsItself", stepper->StopsItself());
  t.RunFrames(3);
  EXPECT_EQ(stepper->steps, (std::vector<std::string>{"self@0"}));
}

TEST_F(TaskTest, DeactivationEndsTasksAndHandlersReactivationRegistersAgain) {
  stepper->StartTask("Frames", stepper->Frames(100));
  t->events().Broadcast("Ping");
  // Takes effect at once: the next line counts no tasks before any frame has run.
  object->SetActive(false);
  EXPECT_EQ(t->tasks().CountOf(stepper), 0u);
  t->events().Broadcast("Ping");
  t.RunFrames(3);
  EXPECT_EQ(stepper->steps, (std::vector<std::string>{"ping@0"}));
  object->SetActive(true);
  EXPECT_EQ(stepper->registered, 2);
  t->events().Broadcast("Ping");
  EXPECT_EQ(stepper->steps.back(), "ping@3");
  t.RunFrames(3);
  EXPECT_EQ(stepper->steps.size(), 2u);  // ended tasks stay ended
}

TEST_F(TaskTest, DisablingTheComponentAloneKeepsItsTasks) {
  stepper->StartTask("Frames", stepper->Frames(2));
  // Unlike deactivating the object, this leaves the task running to its end, one step in each of
  // the two frames.
  stepper->SetEnabled(false);
  t.RunFrames(2);
  EXPECT_EQ(stepper->steps.size(), 2u);
}

TEST_F(TaskTest, DestroyEndsTasksAtTheEndOfTheFrame) {
  stepper->StartTask("Frames", stepper->Frames(100));
  // Kept because the object can no longer be asked for its id after the frame.
  const uint64_t id = object->Id();
  t->world().Destroy(object);
  t.RunFrames(1);
  EXPECT_EQ(t->world().FindById(id), nullptr);
  EXPECT_EQ(t->tasks().CountOf(stepper), 0u);
  EXPECT_FALSE(t->events().HasListeners("Ping"));
}

TEST_F(TaskTest, NoTaskStartsOnAnInactiveObject) {
  object->SetActive(false);
  // The returned handle tests false, and not even the first step has run.
  EXPECT_FALSE(stepper->StartTask("Frames", stepper->Frames(1)));
  EXPECT_TRUE(stepper->steps.empty());
}

}  // namespace
