#include "engine/anim/internal/controller_format.h"

#include "engine/anim/internal/clip_format.h"
#include "engine/anim/internal/json_walk.h"
#include "engine/core/custom_type.h"
#include "engine/core/field_codec.h"

namespace engine::anim_format {

namespace {

const char* const CONTROLLER_KEYS[] = {"parameters", "states", "transitions", "defaultState"};

std::string Indexed(const char* list, size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

const char* TypeName(AnimatorParameterType type) {
    return type == AnimatorParameterType::Bool ? "bool" : "trigger";
}

// Points the context at one element of a list: "states/Idle" once its name is known.
void At(LoadContext& ctx, std::string path) {
    ctx.objectPath = std::move(path);
    ctx.field.clear();
}

AnimatorParameter ReadParameter(const Json& v, LoadContext& ctx, const AnimatorController& controller) {
    ExpectObject(v, ctx, {"name", "type", "default"}, "a parameter", "parameters/");
    AnimatorParameter p;
    {
        FieldScope field(ctx, "name");
        p.name = ReadName(Require(v, "name", ctx), ctx);
        if (controller.FindParameter(p.name) >= 0) ctx.Fail("a second parameter named '" + p.name + "'");
    }
    At(ctx, "parameters/" + p.name);
    {
        FieldScope field(ctx, "type");
        std::string type;
        ReadValue(Require(v, "type", ctx), type, ctx);
        if (type == "bool") {
            p.type = AnimatorParameterType::Bool;
        } else if (type == "trigger") {
            p.type = AnimatorParameterType::Trigger;
        } else {
            ctx.Fail("unknown parameter type '" + type + "' (known: bool, trigger)");
        }
    }
    if (auto it = v.find("default"); it != v.end()) {
        FieldScope field(ctx, "default");
        if (p.type == AnimatorParameterType::Trigger) ctx.Fail("a trigger has no default; it starts unset");
        p.defaultValue = ReadBool(*it, ctx);
    }
    return p;
}

std::shared_ptr<AnimationClip> ReadStateClip(const Json& v, LoadContext& ctx) {
    if (v.is_null()) return nullptr;
    if (v.is_object()) {
        auto clip = std::make_shared<AnimationClip>();
        ReadClip(v, *clip, ctx);
        return clip;
    }
    auto asset = detail::ReadAsset(v, ctx);
    auto clip = std::dynamic_pointer_cast<AnimationClip>(asset);
    if (!clip) ctx.Fail("asset '" + v.get<std::string>() + "' is not an AnimationClip");
    return clip;
}

AnimatorState ReadState(const Json& v, LoadContext& ctx, const AnimatorController& controller) {
    ExpectObject(v, ctx, {"name", "clip", "speed"}, "a state", "states/");
    AnimatorState state;
    {
        FieldScope field(ctx, "name");
        state.name = ReadName(Require(v, "name", ctx), ctx);
        if (state.name == AnimatorController::ANY_STATE_NAME)
            ctx.Fail("'AnyState' is reserved for transitions from every state");
        if (controller.FindState(state.name) >= 0) ctx.Fail("a second state named '" + state.name + "'");
    }
    At(ctx, "states/" + state.name);
    if (auto it = v.find("speed"); it != v.end()) {
        FieldScope field(ctx, "speed");
        state.speed = detail::ReadFloat(*it, ctx);
    }
    if (auto it = v.find("clip"); it != v.end()) {
        FieldScope field(ctx, "clip");
        state.clip = ReadStateClip(*it, ctx);
    }
    return state;
}

AnimatorCondition ReadCondition(const Json& v, LoadContext& ctx) {
    ExpectObject(v, ctx, {"trigger", "bool", "value"}, "a condition");
    const bool isTrigger = v.contains("trigger");
    if (isTrigger == v.contains("bool")) ctx.Fail("a condition names either a \"trigger\" or a \"bool\"");
    AnimatorCondition condition;
    {
        FieldScope field(ctx, isTrigger ? "trigger" : "bool");
        condition.parameterName = ReadName(v[isTrigger ? "trigger" : "bool"], ctx);
    }
    if (auto it = v.find("value"); it != v.end()) {
        FieldScope field(ctx, "value");
        if (isTrigger) ctx.Fail("a trigger condition has no value; it holds while the trigger is set");
        condition.value = ReadBool(*it, ctx);
    }
    condition.type = isTrigger ? AnimatorParameterType::Trigger : AnimatorParameterType::Bool;
    return condition;
}

AnimatorTransition ReadTransition(const Json& v, LoadContext& ctx) {
    ExpectObject(v, ctx, {"from", "to", "conditions", "exitTime", "offset", "toSelf"}, "a transition");
    AnimatorTransition t;
    {
        FieldScope field(ctx, "from");
        t.fromName = ReadName(Require(v, "from", ctx), ctx);
    }
    {
        FieldScope field(ctx, "to");
        t.toName = ReadName(Require(v, "to", ctx), ctx);
    }
    if (auto it = v.find("conditions"); it != v.end()) {
        FieldScope field(ctx, "conditions");
        ReadEach(*it, ctx, t.conditions, ReadCondition);
    }
    if (auto it = v.find("exitTime"); it != v.end()) {
        FieldScope field(ctx, "exitTime");
        t.exitTime = ReadNonNegative(*it, ctx);
    }
    if (auto it = v.find("offset"); it != v.end()) {
        FieldScope field(ctx, "offset");
        t.offset = ReadNonNegative(*it, ctx);
    }
    if (auto it = v.find("toSelf"); it != v.end()) {
        FieldScope field(ctx, "toSelf");
        t.toSelf = ReadBool(*it, ctx);
    }
    return t;
}

template <class T, class Read>
void ReadList(const Json& value, LoadContext& ctx, const char* name, std::vector<T>& out, Read read) {
    ExpectList(value, ctx);
    out.clear();
    for (size_t i = 0; i < value.size(); ++i) {
        At(ctx, Indexed(name, i));
        out.push_back(read(value[i]));
    }
    At(ctx, "");
}

int ResolveState(const std::string& name, const AnimatorController& controller, LoadContext& ctx) {
    int index = controller.FindState(name);
    if (index >= 0) return index;
    std::vector<std::string> known;
    for (const auto& s : controller.states) known.push_back(s.name);
    ctx.Fail("no state named '" + name + "' (states: " + JoinNames(known) + ")");
}

void LinkCondition(AnimatorCondition& condition, const AnimatorController& controller, LoadContext& ctx) {
    FieldScope field(ctx, TypeName(condition.type));
    int index = controller.FindParameter(condition.parameterName);
    if (index < 0) ctx.Fail("no parameter named '" + condition.parameterName + "'");
    const AnimatorParameterType type = controller.parameters[static_cast<size_t>(index)].type;
    if (type != condition.type) {
        ctx.Fail("'" + condition.parameterName + "' is a " + TypeName(type) + " parameter");
    }
    condition.parameter = index;
}

void LinkTransition(AnimatorTransition& t, const AnimatorController& controller, LoadContext& ctx) {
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
    if (t.conditions.empty() && t.exitTime == AnimatorTransition::NO_EXIT_TIME) {
        ctx.Fail("a transition without conditions needs an exitTime, or it would be taken every frame");
    }
    if (t.toSelf && !fromAny) {
        FieldScope field(ctx, "toSelf");
        ctx.Fail("toSelf applies only to transitions from AnyState");
    }
}

Json WriteState(const AnimatorState& state) {
    Json out = {{"name", state.name}, {"speed", state.speed}};
    if (!state.clip) return out;
    out["clip"] =
        state.clip->ResourcePath().empty() ? WriteClip(*state.clip) : Json(state.clip->ResourcePath());
    return out;
}

Json WriteTransition(const AnimatorTransition& t) {
    Json out = {{"from", t.fromName}, {"to", t.toName}};
    Json conditions = Json::array();
    for (const auto& c : t.conditions) {
        Json condition = {{TypeName(c.type), c.parameterName}};
        if (c.type == AnimatorParameterType::Bool) condition["value"] = c.value;
        conditions.push_back(std::move(condition));
    }
    out["conditions"] = std::move(conditions);
    if (t.exitTime != AnimatorTransition::NO_EXIT_TIME) out["exitTime"] = t.exitTime;
    if (t.offset != 0) out["offset"] = t.offset;
    if (t.toSelf) out["toSelf"] = true;
    return out;
}

}  // namespace

void ReadControllerMember(AnimatorController& controller, std::string_view key, const Json& value,
                          LoadContext& ctx) {
    if (key == "defaultState") {
        controller.defaultStateName = ReadName(value, ctx);
    } else if (key == "parameters") {
        ReadList(value, ctx, "parameters", controller.parameters,
                 [&](const Json& v) { return ReadParameter(v, ctx, controller); });
    } else if (key == "states") {
        ReadList(value, ctx, "states", controller.states,
                 [&](const Json& v) { return ReadState(v, ctx, controller); });
    } else if (key == "transitions") {
        ReadList(value, ctx, "transitions", controller.transitions,
                 [&](const Json& v) { return ReadTransition(v, ctx); });
    }
}

void LinkController(AnimatorController& controller, LoadContext& ctx) {
    At(ctx, "");
    if (controller.states.empty()) {
        FieldScope field(ctx, "states");
        ctx.Fail("a controller needs at least one state");
    }
    controller.defaultState = 0;
    if (!controller.defaultStateName.empty()) {
        FieldScope field(ctx, "defaultState");
        controller.defaultState = ResolveState(controller.defaultStateName, controller, ctx);
    }
    for (size_t i = 0; i < controller.transitions.size(); ++i) {
        At(ctx, Indexed("transitions", i));
        LinkTransition(controller.transitions[i], controller, ctx);
    }
    At(ctx, "");
}

Json WriteControllerMember(const AnimatorController& controller, std::string_view key) {
    if (key == "defaultState")
        return controller.states.empty()
                   ? Json(nullptr)
                   : Json(controller.states[static_cast<size_t>(controller.defaultState)].name);
    Json list = Json::array();
    if (key == "parameters") {
        for (const auto& p : controller.parameters) {
            Json out = {{"name", p.name}, {"type", TypeName(p.type)}};
            if (p.type == AnimatorParameterType::Bool) out["default"] = p.defaultValue;
            list.push_back(std::move(out));
        }
    } else if (key == "states") {
        for (const auto& s : controller.states) list.push_back(WriteState(s));
    } else if (key == "transitions") {
        for (const auto& t : controller.transitions) list.push_back(WriteTransition(t));
    }
    return list;
}

void RegisterControllerType() {
    CustomType<AnimatorController> type("AnimatorController");
    for (const char* key : CONTROLLER_KEYS) {
        std::string name = key;
        type.Field(
            name,
            [name](AnimatorController& controller, const Json& v, LoadContext& c) {
                ReadControllerMember(controller, name, v, c);
            },
            [name](const AnimatorController& controller) { return WriteControllerMember(controller, name); });
    }
    type.Validate(LinkController).Register();
}

}  // namespace engine::anim_format
