/*
 * Tests three separate state machines by having their states write each call into a journal, so
 * the order of exits, entries and updates is what gets checked. The transition-table machine tests
 * its conditions on Update, changes state if one holds and then updates the state it is in. The
 * hierarchical machine gets an array of states, is initialized, and is then entered at its default
 * state; in the flat one, states hold the machine and move it on themselves. All three know a
 * state by its class, so a second instance of a class is either led to the first or refused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/statemachines/hierarchical/AdvancedStateBase.h"
#include "core/statemachines/hierarchical/AdvancedStateMachineBase.h"
#include "core/statemachines/hierarchical/samples/ClickButtonsStateMachine.h"
#include "core/statemachines/flat/StateMachine.h"
#include "core/statemachines/table/BaseState.h"
#include "core/statemachines/table/StateMachine.h"
#include "core/statemachines/table/StateMachineUtilities.h"
#include "tests/support/TestWorld.h"

using testing::ElementsAre;

namespace {

// ---- transition-table machine ---------------------------------------------------

namespace v2 = ZanthGames::StateMachine_V2;

// One journal is shared by all states of a test, which keeps the order of calls across different
// states.
struct Journal {
    std::vector<std::string> entries;
};

class Recorded : public v2::BaseState {
public:
    Recorded(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void OnEnter() override {
        // Written before the throw, so a failed entry still leaves its line in the journal.
        _journal.entries.push_back(_name + ".Enter");
        if (throwOnEnter) throw std::runtime_error("enter failed");
    }
    void Update() override { _journal.entries.push_back(_name + ".Update"); }
    void OnExit() override { _journal.entries.push_back(_name + ".Exit"); }
    bool throwOnEnter = false;

private:
    // Held by reference, so the journal must outlive the state.
    Journal& _journal;
    std::string _name;
};

// The subclasses add nothing but a type of their own: the machine tells states apart by class, so
// plain Recorded objects would count as one state.
class Idle final : public Recorded {
    using Recorded::Recorded;
};
class Walk final : public Recorded {
    using Recorded::Recorded;
};
class Clean final : public Recorded {
    using Recorded::Recorded;
};

struct TransitionTable : testing::Test {
    // Declared ahead of the states, because they bind a reference to it when they are constructed.
    Journal j;
    std::shared_ptr<Idle> idle = std::make_shared<Idle>(j, "Idle");
    std::shared_ptr<Walk> walk = std::make_shared<Walk>(j, "Walk");
    std::shared_ptr<Clean> clean = std::make_shared<Clean>(j, "Clean");
    v2::StateMachine machine;
    // The transition conditions read these on each Update, so a test steers the machine by setting
    // them between updates.
    bool toWalk = false, toClean = false, anyClean = false;

    // Call this after adding the transitions, since SetState throws for a state the table does not
    // hold. Clearing the journal drops Idle.Enter, so the tests see only what follows.
    void Start() {
        machine.SetState(*idle);
        j.entries.clear();
    }
};

TEST_F(TransitionTable, FirstAddedOfTwoTrueTransitionsWins) {
    machine.AddTransition(idle, walk, [this] { return toWalk; });
    machine.AddTransition(idle, clean, [this] { return toClean; });
    Start();
    // Both conditions hold at once, so the order of the AddTransition calls alone decides.
    toWalk = toClean = true;
    machine.Update();
    EXPECT_THAT(j.entries, ElementsAre("Idle.Exit", "Walk.Enter", "Walk.Update"));
}

TEST_F(TransitionTable, TrueAnyTransitionIntoTheCurrentStateSuppressesItsExits) {
    machine.AddTransition(clean, walk, [this] { return toWalk; });
    machine.AddAnyTransition(clean, [this] { return anyClean; });
    machine.AddTransition(idle, clean, [] { return true; });
    Start();
    anyClean = true;
    toWalk = true;
    machine.Update();  // any-transition: Idle -> Clean
    machine.Update();  // any-transition into Clean again: no change, Clean's exit not looked at
    EXPECT_THAT(j.entries, ElementsAre("Idle.Exit", "Clean.Enter", "Clean.Update", "Clean.Update"));
    // With the any-transition off, Clean's own way out is looked at again, and toWalk, true all
    // along, now takes effect.
    anyClean = false;
    j.entries.clear();
    machine.Update();
    EXPECT_THAT(j.entries, ElementsAre("Clean.Exit", "Walk.Enter", "Walk.Update"));
}

TEST_F(TransitionTable, StateWhoseExitHoldsAtEntryLeavesOnTheNextUpdate) {
    machine.AddTransition(idle, walk, [this] { return toWalk; });
    // Although this condition holds from the start, Walk gets one Update before it leaves, because
    // an Update makes at most one change of state.
    machine.AddTransition(walk, idle, [] { return true; });
    Start();
    toWalk = true;
    machine.Update();
    // Lowered so that Idle has no open way out at the end, which is why GetTransition then gives
    // null.
    toWalk = false;
    machine.Update();
    EXPECT_THAT(j.entries, ElementsAre("Idle.Exit", "Walk.Enter", "Walk.Update", "Walk.Exit", "Idle.Enter", "Idle.Update"));
    EXPECT_EQ(machine.GetTransition(), nullptr);
}

TEST_F(TransitionTable, ChangingToTheCurrentStateAndSettingTwice) {
    // This condition is never true; the transition is here to put both states into the table.
    machine.AddTransition(idle, walk, [] { return false; });
    Start();
    // ChangeState does nothing when the state is already current, whereas SetState below enters
    // its state without exiting the old one.
    machine.ChangeState(*idle);
    EXPECT_TRUE(j.entries.empty());
    machine.SetState(*walk);  // no exit of Idle
    EXPECT_THAT(j.entries, ElementsAre("Walk.Enter"));
}

TEST_F(TransitionTable, SecondInstanceOfAClassLeadsToTheFirst) {
    auto otherWalk = std::make_shared<Walk>(j, "OtherWalk");
    machine.AddTransition(idle, walk, [] { return false; });
    // The table already has a Walk, so this transition's condition is kept but leads to the first
    // instance. OtherWalk is never entered, and the node count stays at two.
    machine.AddTransition(idle, otherWalk, [this] { return toWalk; });
    Start();
    toWalk = true;
    machine.Update();
    EXPECT_THAT(j.entries, ElementsAre("Idle.Exit", "Walk.Enter", "Walk.Update"));
    EXPECT_EQ(&v2::StateMachineUtilities::GetState<Walk>(machine), walk.get());
    EXPECT_EQ(machine.Nodes().size(), 2u);
}

TEST_F(TransitionTable, UnknownStatesFailAndAThrowingEntryKeepsTheOldNode) {
    machine.AddTransition(idle, walk, [this] { return toWalk; });
    // The table knows only Idle and Walk here, so Clean can neither be set nor looked up.
    EXPECT_THROW(machine.SetState(*clean), std::out_of_range);
    EXPECT_THROW(v2::StateMachineUtilities::GetState<Clean>(machine), std::out_of_range);
    Start();
    walk->throwOnEnter = true;
    toWalk = true;
    EXPECT_THROW(machine.Update(), std::runtime_error);
    // The current node moves on only after OnEnter has returned, so a failed entry leaves Idle
    // current and its transition open for another try.
    EXPECT_EQ(&machine.CurrentNode()->State(), idle.get());
    walk->throwOnEnter = false;
    machine.Update();  // tried again
    EXPECT_EQ(&machine.CurrentNode()->State(), walk.get());
    // Recorded does not pass its _name to the base class, so this answer comes from the class
    // itself.
    EXPECT_EQ(walk->StateName(), "Walk");
}

// ---- hierarchical machine --------------------------------------------------------

class LeafMarker {};
class TestMachine final : public AdvancedStateMachineBase<LeafMarker> {
public:
    // Return writes through this pointer, so it must be set before any state can call Return.
    std::vector<std::string>* journal = nullptr;
    void Return() override { journal->push_back("Return"); }
};
// Derives from the marker as well as from the state base, since the marker is the type the machine
// is parameterized on.
class Leaf : public AdvancedStateBase, public LeafMarker {
public:
    Leaf(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void Enter() override { _journal.push_back(_name + ".Enter"); }
    void Exit() override { _journal.push_back(_name + ".Exit"); }

private:
    std::vector<std::string>& _journal;
    std::string _name;
};
class First final : public Leaf {
    using Leaf::Leaf;
};
class Second final : public Leaf {
    using Leaf::Leaf;
};

TEST(HierarchicalMachine, ReenteringTheActiveClassExitsAndEntersIt) {
    std::vector<std::string> journal;
    TestMachine machine;
    machine.journal = &journal;
    // The first element is the default state, the one Enter starts with.
    machine.SetStateArray({std::make_shared<First>(journal, "First"), std::make_shared<Second>(journal, "Second")});
    // Null means that this machine has no parent above it.
    machine.Initialize(nullptr);
    machine.Enter();
    // First is already active, yet it is exited and entered again; the table machine's ChangeState
    // would do nothing here.
    machine.EnterState<First>();
    machine.EnterState<Second>();
    EXPECT_THAT(journal, ElementsAre("First.Enter", "First.Exit", "First.Enter", "First.Exit", "Second.Enter"));
    EXPECT_EQ(machine.GetState<Second>(), machine.ActiveState());
    EXPECT_EQ(machine.GetState<First>()->ParentStateMachine(), &machine);

    journal.clear();
    // Exit leaves the active state and forgets it, so the next Enter starts at First instead of
    // going back to Second.
    machine.Exit();
    EXPECT_EQ(machine.ActiveState(), nullptr);
    machine.Enter();  // starts again at the default
    EXPECT_THAT(journal, ElementsAre("Second.Exit", "First.Enter"));
}

TEST(HierarchicalMachine, TwoStatesOfOneClassOrAnUnknownClassFail) {
    std::vector<std::string> journal;
    TestMachine machine;
    machine.SetStateArray({std::make_shared<First>(journal, "a"), std::make_shared<First>(journal, "b")});
    // SetStateArray accepts the duplicates and Initialize finds them. The same machine can then be
    // given a new array and initialized again.
    EXPECT_THROW(machine.Initialize(nullptr), std::logic_error);
    machine.SetStateArray({std::make_shared<First>(journal, "a")});
    machine.Initialize(nullptr);
    EXPECT_THROW(machine.EnterState<Second>(), std::out_of_range);
}

TEST(HierarchicalMachine, KeyboardDemoWalksTheTreeAndFinishes) {
    using namespace AdvancedStateMachine::Samples;
    testing_support::TestWorld tw;
    testing_support::LogCapture log;
    char pressed = 0;
    auto& demo = engine::GameObject::Create("demo").AddComponent<SampleNestedStateMachine>();
    // Replaces real keyboard input: a key counts as down only during the step that press makes for
    // it.
    demo.SetKeyDownQuery([&pressed](char key) { return key == pressed; });
    tw.Step();  // Start enters Q
    const auto press = [&](char key) {
        pressed = key;
        tw.Step();
        pressed = 0;
    };
    // X and Z are wrong keys at their places and must change nothing. The start gives one message
    // and the twelve right keys twelve more, ending with Finished, so there are 13 in all.
    for (char key : std::string("QWEXRTYASDFGZH")) press(key);
    EXPECT_THAT(log.messages(),
                ElementsAre("Enter Click Q Key State", "Enter Click W Key State", "Enter Click E Key State",
                            "Enter Click R Key State", "Enter Click T Key State", "Enter Click Y Key State",
                            "Enter Click A Key State", "Enter Click S Key State", "Enter Click D Key State",
                            "Enter Click F Key State", "Enter Click G Key State", "Enter Click H Key State",
                            "Finished"));
    press('H');  // the last state stays active
    EXPECT_EQ(log.messages().back(), "Finished");
    EXPECT_EQ(log.messages().size(), 14u);
}

// ---- the first, flat machine -------------------------------------------------------

namespace flat = ZanthGames::StateMachine;

// A state takes its machine by reference at construction, so the machine must exist first and the
// states are handed to it afterwards through Initialize.
class FlatState : public flat::StateBase {
public:
    FlatState(flat::IStateMachine& machine, std::vector<std::string>& journal, std::string name)
        : StateBase(machine), _journal(journal), _name(std::move(name)) {}
    void Enter() override { _journal.push_back(_name + ".Enter"); }
    void Exit() override { _journal.push_back(_name + ".Exit"); }

private:
    std::vector<std::string>& _journal;
    std::string _name;
};
class Down final : public FlatState {
    using FlatState::FlatState;
};
class Up final : public FlatState {
public:
    using FlatState::FlatState;
    // The change happens inside the machine's own Update, while this state is still the one being
    // updated.
    void Update() override { EnterState<Down>(); }
};

TEST(FlatMachine, StatesMoveThemselvesOnAndReenteringExitsFirst) {
    std::vector<std::string> journal;
    flat::StateMachine machine;
    machine.Initialize({std::make_shared<Up>(machine, journal, "Up"), std::make_shared<Down>(machine, journal, "Down")});
    machine.Update();  // nothing active yet
    machine.Enter<Up>();
    machine.Update();
    // Down is already active from Up's update, so this gives the last Down.Exit and Down.Enter in
    // the journal.
    machine.Enter<Down>();
    EXPECT_THAT(journal, ElementsAre("Up.Enter", "Up.Exit", "Down.Enter", "Down.Exit", "Down.Enter"));
    EXPECT_NE(machine.GetState<Up>(), nullptr);
    EXPECT_THROW(machine.Initialize({std::make_shared<Up>(machine, journal, "a"), std::make_shared<Up>(machine, journal, "b")}),
                 std::logic_error);
}

}  // namespace
