#include "engine/anim/internal/clip_format.h"

#include <algorithm>

#include "engine/anim/animatable_property.h"
#include "engine/anim/internal/json_walk.h"
#include "engine/core/custom_type.h"
#include "engine/core/field_codec.h"

namespace engine::anim_format {

namespace {

const char* const CLIP_KEYS[] = {"length", "loop", "curves", "events"};

struct NamedInterpolation {
    const char* name;
    CurveInterpolation value;
};
constexpr NamedInterpolation INTERPOLATIONS[] = {{"linear", CurveInterpolation::Linear},
                                                 {"step", CurveInterpolation::Step},
                                                 {"smooth", CurveInterpolation::Smooth}};

const char* InterpolationName(CurveInterpolation value) {
    for (const auto& i : INTERPOLATIONS)
        if (i.value == value) return i.name;
    return "linear";
}

// "x".."w" for vectors, "r".."a" for colours.
int ChannelOf(const std::string& name, AnimValueKind kind) {
    static const char* const VECTOR[] = {"x", "y", "z", "w"};
    static const char* const COLOUR[] = {"r", "g", "b", "a"};
    const char* const* names = kind == AnimValueKind::Color ? COLOUR : VECTOR;
    for (int i = 0; i < ChannelCount(kind); ++i)
        if (name == names[i]) return i;
    return -1;
}

std::string ChannelName(int channel, AnimValueKind kind) {
    static const char* const VECTOR[] = {"x", "y", "z", "w"};
    static const char* const COLOUR[] = {"r", "g", "b", "a"};
    return kind == AnimValueKind::Color ? COLOUR[channel] : VECTOR[channel];
}

int SingleChannel(ChannelMask mask) {
    for (int i = 0; i < 4; ++i)
        if (mask == ChannelBit(i)) return i;
    return -1;
}

const AnimatableProperty& ReadProperty(const Json& v, LoadContext& ctx) {
    std::string name = ReadName(v, ctx);
    const AnimatableProperty* property = AnimatableProperties::Find(name);
    if (property) return *property;
    ctx.Fail("unknown property '" + name + "': neither registered (" +
             JoinNames(AnimatableProperties::Names()) +
             ") nor a number, vector, colour or bool field or a setter of a registered component");
}

AnimValue ReadKeyValue(const Json& v, const AnimationCurve& curve, LoadContext& ctx) {
    const AnimValueKind kind = curve.property->kind;
    if (int channel = SingleChannel(curve.channels); curve.channels != ALL_CHANNELS && channel >= 0) {
        AnimValue out;
        out.v[static_cast<size_t>(channel)] = detail::ReadFloat(v, ctx);
        return out;
    }
    switch (kind) {
        case AnimValueKind::Float:
            return AnimValue::Of(detail::ReadFloat(v, ctx));
        case AnimValueKind::Vec2:
            return AnimValue::Of(detail::ReadVec2(v, ctx));
        case AnimValueKind::Vec3:
            return AnimValue::Of(detail::ReadVec3(v, ctx));
        case AnimValueKind::Color:
            return AnimValue::Of(detail::ReadColor(v, ctx));
        case AnimValueKind::Bool:
            return AnimValue::Of(ReadBool(v, ctx));
    }
    return {};
}

void ReadKeys(const Json& list, AnimationCurve& curve, LoadContext& ctx) {
    ExpectList(list, ctx);
    if (list.empty()) ctx.Fail("a curve needs at least one key");
    for (size_t i = 0; i < list.size(); ++i) {
        FieldScope item(ctx, i);
        const Json& key = list[i];
        ExpectObject(key, ctx, {"time", "value"}, "a key");
        Keyframe frame;
        {
            FieldScope field(ctx, "time");
            frame.time = ReadNonNegative(Require(key, "time", ctx), ctx);
            if (!curve.keys.empty() && frame.time < curve.keys.back().time) {
                ctx.Fail("keys must be in time order; this one comes before the key at " +
                         Number(curve.keys.back().time) + " s");
            }
        }
        const Json& value = Require(key, "value", ctx);
        FieldScope field(ctx, "value");
        frame.value = ReadKeyValue(value, curve, ctx);
        curve.keys.push_back(frame);
    }
}

void ReadInterpolation(const Json& v, AnimationCurve& curve, LoadContext& ctx) {
    std::string name;
    ReadValue(v, name, ctx);
    for (const auto& i : INTERPOLATIONS) {
        if (name != i.name) continue;
        curve.interpolation = i.value;
        if (curve.property->kind == AnimValueKind::Bool && i.value != CurveInterpolation::Step) {
            ctx.Fail(curve.property->name + " is true or false and only steps");
        }
        return;
    }
    ctx.Fail("unknown interpolation '" + name + "' (known: linear, step, smooth)");
}

void ReadChannel(const Json& v, AnimationCurve& curve, LoadContext& ctx) {
    std::string name;
    ReadValue(v, name, ctx);
    const AnimValueKind kind = curve.property->kind;
    if (!curve.property->get)
        ctx.Fail(curve.property->name + " is a setter and is written whole; it has no components");
    const bool single = kind == AnimValueKind::Float || kind == AnimValueKind::Bool;
    int channel = single ? -1 : ChannelOf(name, kind);
    if (channel >= 0) {
        curve.channels = ChannelBit(channel);
        return;
    }
    const char* known = single                         ? "it is a single value"
                        : kind == AnimValueKind::Color ? "r, g, b, a"
                        : kind == AnimValueKind::Vec2  ? "x, y"
                                                       : "x, y, z";
    ctx.Fail(curve.property->name + " has no component '" + name + "' (" + known + ")");
}

MethodArg ReadArgument(const Json& v, LoadContext& ctx) {
    if (v.is_null()) return {};
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_number()) return v.get<float>();
    if (v.is_string()) return v.get<std::string>();
    ctx.Fail("an event's argument is a number, a string or true/false, got " + v.dump());
}

Json WriteKeyValue(const AnimValue& value, const AnimationCurve& curve) {
    if (int channel = SingleChannel(curve.channels); curve.channels != ALL_CHANNELS && channel >= 0) {
        return value.v[static_cast<size_t>(channel)];
    }
    switch (curve.property->kind) {
        case AnimValueKind::Float:
            return value.v[0];
        case AnimValueKind::Vec2:
            return Json::array({value.v[0], value.v[1]});
        case AnimValueKind::Vec3:
            return Json::array({value.v[0], value.v[1], value.v[2]});
        case AnimValueKind::Color:
            return Json::array({value.v[0], value.v[1], value.v[2], value.v[3]});
        case AnimValueKind::Bool:
            return value.As<bool>();
    }
    return nullptr;
}

Json WriteComponent(const AnimationCurve& curve) {
    if (!curve.property || curve.channels == ALL_CHANNELS) return nullptr;
    return ChannelName(SingleChannel(curve.channels), curve.property->kind);
}

Json WriteKeys(const AnimationCurve& curve) {
    Json keys = Json::array();
    for (const Keyframe& key : curve.keys)
        keys.push_back({{"time", key.time}, {"value", WriteKeyValue(key.value, curve)}});
    return keys;
}

Json WriteCurve(const AnimationCurve& curve) {
    Json out = {{"property", curve.property ? curve.property->name : std::string()}};
    if (!curve.path.empty()) out["path"] = curve.path;
    if (curve.index != 0) out["index"] = curve.index;
    if (Json component = WriteComponent(curve); !component.is_null()) out["component"] = component;
    out["interpolation"] = InterpolationName(curve.interpolation);
    out["keys"] = WriteKeys(curve);
    return out;
}

Json WriteArgument(const MethodArg& arg) {
    return std::visit(
        [](const auto& value) -> Json {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) {
                return nullptr;
            } else {
                return value;
            }
        },
        arg);
}

void CheckWithinLength(float time, const AnimationClip& clip, LoadContext& ctx) {
    if (time <= clip.length) return;
    ctx.Fail("at " + Number(time) + " s, after the clip's end (length " + Number(clip.length) + " s)");
}

// A curve's property comes before the fields read against it (component, interpolation, keys).
void RegisterCurveType() {
    CustomType<AnimationCurve>("AnimationCurve")
        .Noun("a curve")
        .Member("path", &AnimationCurve::path)
        .Field(
            "property",
            [](AnimationCurve& curve, const Json& v, LoadContext& ctx) {
                curve.property = &ReadProperty(v, ctx);
                if (curve.property->kind == AnimValueKind::Bool)
                    curve.interpolation = CurveInterpolation::Step;
            },
            [](const AnimationCurve& curve) { return Json(curve.property ? curve.property->name : ""); })
        .Required()
        .Member("index", &AnimationCurve::index,
                [](AnimationCurve& curve, const Json&, LoadContext& ctx) {
                    if (curve.index < 0) ctx.Fail("expected an index of 0 or more");
                })
        .Field(
            "component",
            [](AnimationCurve& curve, const Json& v, LoadContext& ctx) { ReadChannel(v, curve, ctx); },
            WriteComponent)
        .Field(
            "interpolation",
            [](AnimationCurve& curve, const Json& v, LoadContext& ctx) { ReadInterpolation(v, curve, ctx); },
            [](const AnimationCurve& curve) { return Json(InterpolationName(curve.interpolation)); })
        .Field(
            "keys", [](AnimationCurve& curve, const Json& v, LoadContext& ctx) { ReadKeys(v, curve, ctx); },
            WriteKeys)
        .Required()
        .Register();
}

void RegisterEventType() {
    CustomType<AnimationEvent>("AnimationEvent")
        .Noun("an event")
        .Field(
            "time",
            [](AnimationEvent& event, const Json& v, LoadContext& ctx) {
                event.time = ReadNonNegative(v, ctx);
            },
            [](const AnimationEvent& event) { return Json(event.time); })
        .Required()
        .Field(
            "function",
            [](AnimationEvent& event, const Json& v, LoadContext& ctx) { event.function = ReadName(v, ctx); },
            [](const AnimationEvent& event) { return Json(event.function); })
        .Required()
        .Field(
            "argument",
            [](AnimationEvent& event, const Json& v, LoadContext& ctx) {
                event.argument = ReadArgument(v, ctx);
            },
            [](const AnimationEvent& event) { return WriteArgument(event.argument); })
        .Register();
}

// Each element under its index in the field path ("curves[2]").
template <class T>
void ReadRecords(const Json& list, std::vector<T>& out, LoadContext& ctx) {
    ReadEach(list, ctx, out, [](const Json& v, LoadContext& c) {
        T item;
        ReadValue(v, item, c);
        return item;
    });
}

}  // namespace

void ReadClipMember(AnimationClip& clip, std::string_view key, const Json& value, LoadContext& ctx) {
    if (key == "length") {
        clip.length = ReadNonNegative(value, ctx);
    } else if (key == "loop") {
        clip.loop = ReadBool(value, ctx);
    } else if (key == "curves") {
        ReadRecords(value, clip.curves, ctx);
    } else if (key == "events") {
        ReadRecords(value, clip.events, ctx);
    }
}

void ReadClip(const Json& doc, AnimationClip& clip, LoadContext& ctx) {
    ExpectObject(doc, ctx, {"length", "loop", "curves", "events"}, "a clip");
    clip.length = LENGTH_FROM_CONTENT;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        FieldScope field(ctx, it.key());
        ReadClipMember(clip, it.key(), it.value(), ctx);
    }
    FinishClip(clip, ctx);
}

void FinishClip(AnimationClip& clip, LoadContext& ctx) {
    if (clip.length == LENGTH_FROM_CONTENT) {
        clip.length = 0;
        for (const auto& curve : clip.curves) clip.length = std::max(clip.length, curve.EndTime());
        for (const auto& event : clip.events) clip.length = std::max(clip.length, event.time);
    }
    if (clip.loop && clip.length <= 0) {
        FieldScope field(ctx, "loop");
        ctx.Fail("a looping clip needs a length above 0");
    }
    for (size_t c = 0; c < clip.curves.size(); ++c) {
        const auto& keys = clip.curves[c].keys;
        for (size_t k = 0; k < keys.size(); ++k) {
            FieldScope field(ctx, "curves[" + std::to_string(c) + "].keys[" + std::to_string(k) + "].time");
            CheckWithinLength(keys[k].time, clip, ctx);
        }
    }
    for (size_t e = 0; e < clip.events.size(); ++e) {
        FieldScope field(ctx, "events[" + std::to_string(e) + "].time");
        CheckWithinLength(clip.events[e].time, clip, ctx);
    }
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

Json WriteClipMember(const AnimationClip& clip, std::string_view key) {
    if (key == "length") return clip.length;
    if (key == "loop") return clip.loop;
    Json list = Json::array();
    if (key == "curves") {
        for (const auto& curve : clip.curves) list.push_back(WriteCurve(curve));
    } else if (key == "events") {
        for (const auto& event : clip.events) {
            Json e = {{"time", event.time}, {"function", event.function}};
            if (!std::holds_alternative<std::monostate>(event.argument))
                e["argument"] = WriteArgument(event.argument);
            list.push_back(std::move(e));
        }
    }
    return list;
}

Json WriteClip(const AnimationClip& clip) {
    Json out = Json::object();
    for (const char* key : CLIP_KEYS) out[key] = WriteClipMember(clip, key);
    return out;
}

void RegisterClipType() {
    RegisterCurveType();
    RegisterEventType();
    CustomType<AnimationClip> type("AnimationClip");
    type.Create([] {
        auto clip = std::make_shared<AnimationClip>();
        clip->length = LENGTH_FROM_CONTENT;
        return clip;
    });
    for (const char* key : CLIP_KEYS) {
        std::string name = key;
        type.Field(
            name,
            [name](AnimationClip& clip, const Json& v, LoadContext& c) { ReadClipMember(clip, name, v, c); },
            [name](const AnimationClip& clip) { return WriteClipMember(clip, name); });
    }
    type.Validate(FinishClip).Register();
}

}  // namespace engine::anim_format
