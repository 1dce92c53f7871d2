/*
 * Registers how an animator controller and its parameters, states, conditions and transitions are
 * read from JSON and written back. Loading has two stages: the field readers store names as they
 * stand in the file, then LinkController, registered as the validator, turns state and parameter
 * names into list indices and checks rules that span several fields. Linking this late lets a
 * transition name a state whatever order the file's lists come in. Writing builds each list entry
 * from its names, not its linked indices, and leaves out what the readers would refuse, such as a
 * trigger's default.
 */
#include "engine/anim/internal/controller_format.h"

#include "engine/anim/animator_controller.h"
#include "engine/core/custom_type.h"
#include "engine/core/field_codec.h"
#include "engine/core/text_utils.h"

namespace engine::anim_format {

namespace {

// These strings serve as the parameter's "type" value, as the key that names a condition's
// parameter, and as the field path in LinkCondition. They must match what ReadParameterType and
// the condition fields accept, or written files would not load again.
const char* TypeName(AnimatorParameterType type) {
    return type == AnimatorParameterType::Bool ? "bool" : "trigger";
}

void ReadParameterType(AnimatorParameter& p, const Json& v, LoadContext& ctx) {
    std::string type;
    ReadValue(v, type, ctx);
    if (type == "bool") {
        p.type = AnimatorParameterType::Bool;
    } else if (type == "trigger") {
        p.type = AnimatorParameterType::Trigger;
    } else {
        ctx.Fail("unknown parameter type '" + type + "' (known: bool, trigger)");
    }
}

void RegisterParameterType() {
    CustomType<AnimatorParameter>("AnimatorParameter")
        .Noun("a parameter")
        .Field(
            "name", [](AnimatorParameter& p, const Json& v, LoadContext& ctx) { p.name = ReadName(v, ctx); },
            [](const AnimatorParameter& p) { return Json(p.name); })
        .Required()
        .NamesObject()
        .Field("type", ReadParameterType, [](const AnimatorParameter& p) { return Json(TypeName(p.type)); })
        .Required()
        .Field(
            "default",
            [](AnimatorParameter& p, const Json& v, LoadContext& ctx) {
                // Looks at p.type, so the type must be read before the default. For a trigger even
                // a default of false is refused.
                if (p.type == AnimatorParameterType::Trigger)
                    ctx.Fail("a trigger has no default; it starts unset");
                ReadValue(v, p.defaultValue, ctx);
            },
            [](const AnimatorParameter& p) { return Json(p.defaultValue); })
        .Register();
}

// Accepts three forms: null for a state without a clip, an object for a clip written in place, and
// otherwise a reference that ReadAsset loads. The cast gives null for an asset of another type,
// which is reported rather than left looking like a state without a clip.
std::shared_ptr<AnimationClip> ReadStateClip(const Json& v, LoadContext& ctx) {
    if (v.is_null()) return nullptr;
    if (v.is_object()) return ReadInlineAsset<AnimationClip>(v, ctx);
    auto clip = std::dynamic_pointer_cast<AnimationClip>(detail::ReadAsset(v, ctx));
    if (!clip) ctx.Fail("asset '" + v.get<std::string>() + "' is not an AnimationClip");
    return clip;
}

// Mirrors ReadStateClip: null without a clip, the resource path for a clip that has one, and
// otherwise the whole clip as an object. Testing the path first keeps a shared asset a reference
// instead of copying it into the controller.
Json WriteStateClip(const AnimatorState& state) {
    if (!state.clip) return nullptr;
    if (!state.clip->ResourcePath().empty()) return state.clip->ResourcePath();
    return WriteValue(*state.clip);
}

void RegisterStateType() {
    CustomType<AnimatorState>("AnimatorState")
        .Noun("a state")
        .Field(
            "name",
            [](AnimatorState& state, const Json& v, LoadContext& ctx) {
                state.name = ReadName(v, ctx);
                // LinkTransition takes this name in "from" to mean any state, so a real state
                // called that could not be told apart as a source.
                if (state.name == AnimatorController::ANY_STATE_NAME)
                    ctx.Fail("'AnyState' is reserved for transitions from every state");
            },
            [](const AnimatorState& state) { return Json(state.name); })
        .Required()
        .NamesObject()
        .Field(
            "clip",
            [](AnimatorState& state, const Json& v, LoadContext& ctx) { state.clip = ReadStateClip(v, ctx); },
            WriteStateClip)
        .Member("speed", &AnimatorState::speed)
        .Register();
}

// Either a trigger that is set or a bool that equals `value`.
void RegisterConditionType() {
    CustomType<AnimatorCondition>("AnimatorCondition")
        .Noun("a condition")
        .CheckShape([](const Json& v, LoadContext& ctx) {
            // Equal answers mean both keys or neither: with both, true == true fails; with only
            // "bool", false == true passes. Later steps can then count on exactly one parameter
            // name and type.
            if (v.contains("trigger") == v.contains("bool"))
                ctx.Fail("a condition names either a \"trigger\" or a \"bool\"");
        })
        .Field(
            "trigger",
            [](AnimatorCondition& c, const Json& v, LoadContext& ctx) {
                c.type = AnimatorParameterType::Trigger;
                c.parameterName = ReadName(v, ctx);
            },
            nullptr)
        .Field(
            "bool",
            [](AnimatorCondition& c, const Json& v, LoadContext& ctx) {
                c.type = AnimatorParameterType::Bool;
                c.parameterName = ReadName(v, ctx);
            },
            nullptr)
        .Field(
            "value",
            [](AnimatorCondition& c, const Json& v, LoadContext& ctx) {
                // c.type is set by the "trigger" or "bool" reader, so this check works only once
                // that field has been read.
                if (c.type == AnimatorParameterType::Trigger)
                    ctx.Fail("a trigger condition has no value; it holds while the trigger is set");
                ReadValue(v, c.value, ctx);
            },
            nullptr)
        .Register();
}

Json WriteConditions(const AnimatorTransition& t) {
    Json conditions = Json::array();
    for (const auto& c : t.conditions) {
        // The nested braces build an object with one member, such as {"bool": "grounded"}, whose
        // key carries the type.
        Json condition = {{TypeName(c.type), c.parameterName}};
        // A bool's value is written even when false. A trigger gets none, because the reader fails
        // on a trigger with a value.
        if (c.type == AnimatorParameterType::Bool) condition["value"] = c.value;
        conditions.push_back(std::move(condition));
    }
    return conditions;
}

// Written without the parts a transition leaves at their defaults.
Json WriteTransition(const AnimatorTransition& t) {
    // Names are written, not the indices found by linking, so the file does not depend on the
    // order of the states.
    Json out = {{"from", t.fromName}, {"to", t.toName}, {"conditions", WriteConditions(t)}};
    if (t.exitTime != AnimatorTransition::NO_EXIT_TIME) out["exitTime"] = t.exitTime;
    if (t.offset != 0) out["offset"] = t.offset;
    if (t.toSelf) out["toSelf"] = true;
    return out;
}

// The controller writes transitions whole (WriteTransition), leaving defaults out.
void RegisterTransitionType() {
    CustomType<AnimatorTransition>("AnimatorTransition")
        .Noun("a transition")
        .Field(
            "from",
            [](AnimatorTransition& t, const Json& v, LoadContext& ctx) { t.fromName = ReadName(v, ctx); },
            nullptr)
        .Required()
        .Field(
            "to", [](AnimatorTransition& t, const Json& v, LoadContext& ctx) { t.toName = ReadName(v, ctx); },
            nullptr)
        .Required()
        .Field(
            "conditions",
            [](AnimatorTransition& t, const Json& v, LoadContext& ctx) { ReadValue(v, t.conditions, ctx); },
            nullptr)
        .Field(
            "exitTime",
            [](AnimatorTransition& t, const Json& v, LoadContext& ctx) {
                t.exitTime = ReadNonNegative(v, ctx);
            },
            nullptr)
        .Field(
            "offset",
            [](AnimatorTransition& t, const Json& v, LoadContext& ctx) {
                t.offset = ReadNonNegative(v, ctx);
            },
            nullptr)
        .Member("toSelf", &AnimatorTransition::toSelf)
        .Register();
}

// Names repeat in neither list: the first repeat is refused where it stands ("states[1]").
template <class T>
void RefuseRepeatedNames(const std::vector<T>& list, const char* noun, LoadContext& ctx) {
    ObjectListScope at(ctx, ctx.field);
    for (size_t i = 0; i < list.size(); ++i) {
        // Compares each entry with those before it, so the error lands on the later one: for Idle,
        // Run, Idle it fails at i = 2, j = 0.
        for (size_t j = 0; j < i; ++j) {
            if (list[j].name != list[i].name) continue;
            at.Enter(i);
            FieldScope field(ctx, "name");
            ctx.Fail(std::string("a second ") + noun + " named '" + list[i].name + "'");
        }
    }
}

// Gives the state's index in controller.states, or fails with the list of names that would have
// worked. There is no return after Fail, so this depends on Fail not coming back.
int ResolveState(const std::string& name, const AnimatorController& controller, LoadContext& ctx) {
    int index = controller.FindState(name);
    if (index >= 0) return index;
    std::vector<std::string> known;
    for (const auto& s : controller.states) known.push_back(s.name);
    ctx.Fail("no state named '" + name + "' (states: " + JoinNames(known) + ")");
}

// Fills condition.parameter with an index into controller.parameters. The index is good only while
// that list keeps its order, so changing the list calls for linking again.
void LinkCondition(AnimatorCondition& condition, const AnimatorController& controller, LoadContext& ctx) {
    FieldScope field(ctx, TypeName(condition.type));
    int index = controller.FindParameter(condition.parameterName);
    if (index < 0) ctx.Fail("no parameter named '" + condition.parameterName + "'");
    const AnimatorParameterType type = controller.parameters[static_cast<size_t>(index)].type;
    // With a trigger named jump, {"bool": "jump"} fails here with "'jump' is a trigger parameter":
    // the message gives the declared type, the path the key that was used.
    if (type != condition.type) {
        ctx.Fail("'" + condition.parameterName + "' is a " + TypeName(type) + " parameter");
    }
    condition.parameter = index;
}

void LinkTransition(AnimatorTransition& t, const AnimatorController& controller, LoadContext& ctx) {
    // For AnyState t.from is left as it was, since there is no single index to store. AnyState as
    // "to" fails in ResolveState, because no state may carry that name.
    const bool fromAny = t.fromName == AnimatorController::ANY_STATE_NAME;
    if (!fromAny) {
        FieldScope field(ctx, "from");
        t.from = ResolveState(t.fromName, controller, ctx);
    }
    {
        FieldScope field(ctx, "to");
        t.to = ResolveState(t.toName, controller, ctx);
    }
    for (size_t i = 0; i < t.conditions.size(); ++i) {
        FieldScope list(ctx, "conditions");
        FieldScope item(ctx, i);
        LinkCondition(t.conditions[i], controller, ctx);
    }
    // Either one is enough: conditions alone or an exitTime alone passes.
    if (t.conditions.empty() && t.exitTime == AnimatorTransition::NO_EXIT_TIME) {
        ctx.Fail("a transition without conditions needs an exitTime, or it would be taken every frame");
    }
    if (t.toSelf && !fromAny) {
        FieldScope field(ctx, "toSelf");
        ctx.Fail("toSelf applies only to transitions from AnyState");
    }
}

// Once every field is read: resolves state and parameter names and checks the transitions.
void LinkController(AnimatorController& controller, LoadContext& ctx) {
    // Comes first because the index 0 set below is valid only with at least one state.
    if (controller.states.empty()) {
        FieldScope field(ctx, "states");
        ctx.Fail("a controller needs at least one state");
    }
    // Without a defaultState name the first state in the list is the default, so the order of
    // states in the file matters.
    controller.defaultState = 0;
    if (!controller.defaultStateName.empty()) {
        FieldScope field(ctx, "defaultState");
        controller.defaultState = ResolveState(controller.defaultStateName, controller, ctx);
    }
    ObjectListScope transitions(ctx, "transitions");
    for (size_t i = 0; i < controller.transitions.size(); ++i) {
        transitions.Enter(i);
        LinkTransition(controller.transitions[i], controller, ctx);
    }
}

template <class T>
Json WriteList(const std::vector<T>& list, Json (*write)(const T&)) {
    // Starts as an array so that an empty list is written as [] and not as null.
    Json out = Json::array();
    for (const T& item : list) out.push_back(write(item));
    return out;
}

Json WriteParameter(const AnimatorParameter& p) {
    Json out = {{"name", p.name}, {"type", TypeName(p.type)}};
    if (p.type == AnimatorParameterType::Bool) out["default"] = p.defaultValue;
    return out;
}

Json WriteState(const AnimatorState& state) {
    Json out = {{"name", state.name}, {"speed", state.speed}};
    if (state.clip) out["clip"] = WriteStateClip(state);
    return out;
}

}  // namespace

void RegisterControllerType() {
    RegisterParameterType();
    RegisterStateType();
    RegisterConditionType();
    RegisterTransitionType();
    CustomType<AnimatorController>("AnimatorController")
        .Field(
            "parameters",
            [](AnimatorController& c, const Json& v, LoadContext& ctx) {
                ReadObjectList(v, c.parameters, ctx);
                // Checked before linking, since a lookup by name gives one index and could not
                // tell two entries of the same name apart.
                RefuseRepeatedNames(c.parameters, "parameter", ctx);
            },
            [](const AnimatorController& c) { return WriteList(c.parameters, WriteParameter); })
        .Field(
            "states",
            [](AnimatorController& c, const Json& v, LoadContext& ctx) {
                ReadObjectList(v, c.states, ctx);
                RefuseRepeatedNames(c.states, "state", ctx);
            },
            [](const AnimatorController& c) { return WriteList(c.states, WriteState); })
        .Field(
            "transitions",
            [](AnimatorController& c, const Json& v, LoadContext& ctx) {
                // Transitions carry no name, so there is no check for repeats; two may join the
                // same pair of states.
                ReadObjectList(v, c.transitions, ctx);
            },
            [](const AnimatorController& c) { return WriteList(c.transitions, WriteTransition); })
        .Field(
            "defaultState",
            [](AnimatorController& c, const Json& v, LoadContext& ctx) {
                c.defaultStateName = ReadName(v, ctx);
            },
            [](const AnimatorController& c) {
                // Taken from the index, not from defaultStateName, so the name is written even
                // when the file left it out. The index must lie within states.
                return c.states.empty() ? Json(nullptr)
                                        : Json(c.states[static_cast<size_t>(c.defaultState)].name);
            })
        .Validate(LinkController)
        .Register();
}

}  // namespace engine::anim_format
