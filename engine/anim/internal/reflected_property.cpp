#include "engine/anim/internal/reflected_property.h"

#include "engine/core/component.h"
#include "engine/core/load_context.h"
#include "engine/core/reflection.h"

namespace engine::anim_format {

namespace {

// How a field's JSON form maps onto an animated value.
enum class Shape { Number, Bool, Vector, NumberList };

struct FieldShape {
    Shape shape = Shape::Number;
    AnimValueKind kind = AnimValueKind::Float;
};

bool AllNumbers(const Json& list) {
    for (const Json& item : list)
        if (!item.is_number()) return false;
    return true;
}

// An element of a number list ("weights[1]") is a number; a whole field maps by its value:
// two to four numbers are a vector or a colour.
std::optional<FieldShape> ShapeOf(const Json& value, bool element) {
    if (element) {
        if (value.is_array() && AllNumbers(value)) return FieldShape{Shape::NumberList, AnimValueKind::Float};
        return std::nullopt;
    }
    if (value.is_boolean()) return FieldShape{Shape::Bool, AnimValueKind::Bool};
    if (value.is_number()) return FieldShape{Shape::Number, AnimValueKind::Float};
    if (!value.is_array() || !AllNumbers(value)) return std::nullopt;
    switch (value.size()) {
        case 2:
            return FieldShape{Shape::Vector, AnimValueKind::Vec2};
        case 3:
            return FieldShape{Shape::Vector, AnimValueKind::Vec3};
        case 4:
            return FieldShape{Shape::Vector, AnimValueKind::Color};
        default:
            return std::nullopt;
    }
}

// "member[7]" -> "member" and 7; -1 (member unchanged) without a well-formed index.
int SplitIndex(std::string_view& member) {
    const size_t open = member.find('[');
    if (open == std::string_view::npos || open == 0 || member.back() != ']') return -1;
    const std::string_view digits = member.substr(open + 1, member.size() - open - 2);
    if (digits.empty() || digits.size() > 6) return -1;
    int index = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        index = index * 10 + (c - '0');
    }
    member = member.substr(0, open);
    return index;
}

Json ToJson(const AnimValue& value, const FieldShape& shape) {
    if (shape.shape == Shape::Bool) return value.As<bool>();
    if (shape.shape != Shape::Vector) return value.v[0];
    Json out = Json::array();
    for (int i = 0; i < ChannelCount(shape.kind); ++i) out.push_back(value.v[static_cast<size_t>(i)]);
    return out;
}

AnimValue FromJson(const Json& json, const FieldShape& shape) {
    AnimValue out;
    if (json.is_boolean()) return AnimValue::Of(json.get<bool>());
    if (json.is_number()) return AnimValue::Of(json.get<float>());
    if (shape.shape != Shape::Vector || !json.is_array()) return out;
    for (size_t i = 0; i < json.size() && i < out.v.size(); ++i)
        if (json[i].is_number()) out.v[i] = json[i].get<float>();
    return out;
}

// Fields are looked up by name at each use: a type's field list may still grow while the
// program registers types, and an element pointer would not survive that.
void ReadBack(const TypeInfo& type, const FieldInfo& field, Component& component, const Json& value) {
    LoadContext ctx("animation");
    ctx.field = type.name + "." + field.name;
    try {
        field.read(type.fromComponent(&component), value, ctx);
    } catch (const DataError&) {
        // The value has the field's own shape, so this only guards against a reader stricter
        // than its writer (a range check); the write is then dropped.
    }
}

AnimatableProperty FieldProperty(const TypeInfo* type, std::string member, FieldShape shape, int index) {
    AnimatableProperty p;
    p.kind = shape.kind;
    p.set = [type, member, shape, index](Object& target, const AnimValue& value, int) {
        const FieldInfo* field = type->FindField(member);
        if (!field) return;
        Component& component = static_cast<Component&>(target);
        if (shape.shape != Shape::NumberList) {
            ReadBack(*type, *field, component, ToJson(value, shape));
            return;
        }
        Json list = field->write(type->fromComponent(&component));
        if (!list.is_array() || index < 0 || static_cast<size_t>(index) >= list.size()) return;
        list[static_cast<size_t>(index)] = value.v[0];
        ReadBack(*type, *field, component, list);
    };
    p.get = [type, member, shape, index](Object& target, int) {
        const FieldInfo* field = type->FindField(member);
        if (!field) return AnimValue{};
        Json json = field->write(type->fromComponent(&static_cast<Component&>(target)));
        if (shape.shape != Shape::NumberList) return FromJson(json, shape);
        const bool inside = json.is_array() && index >= 0 && static_cast<size_t>(index) < json.size();
        return inside ? FromJson(json[static_cast<size_t>(index)], shape) : AnimValue{};
    };
    return p;
}

AnimatableProperty MethodProperty(const TypeInfo* type, std::string member) {
    AnimatableProperty p;
    p.kind = AnimValueKind::Float;
    p.set = [type, member](Object& target, const AnimValue& value, int) {
        const MethodInfo* method = type->FindMethod(member);
        if (method)
            method->invoke(type->fromComponent(&static_cast<Component&>(target)), MethodArg(value.v[0]));
    };
    return p;  // a setter has nothing to read back: no get
}

}  // namespace

std::optional<AnimatableProperty> ReflectedProperty(std::string_view name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const TypeInfo* type = TypeRegistry::Get().Find(name.substr(0, dot));
    if (!type || type->kind != TypeKind::Component || !type->fromComponent) return std::nullopt;
    std::string_view member = name.substr(dot + 1);
    const int index = SplitIndex(member);
    std::optional<AnimatableProperty> property;
    if (const FieldInfo* field = type->FindField(member)) {
        // A default instance tells the shape of the field's value.
        if (!type->createComponent) return std::nullopt;
        std::shared_ptr<Component> sample = type->createComponent();
        auto shape = ShapeOf(field->write(type->fromComponent(sample.get())), index >= 0);
        if (!shape) return std::nullopt;
        property = FieldProperty(type, std::string(member), *shape, index);
    } else if (index < 0 && type->FindMethod(member)) {
        property = MethodProperty(type, std::string(member));
    } else {
        return std::nullopt;
    }
    property->name = std::string(name);
    property->resolve = [type](SceneObject& object) -> Object* {
        for (const auto& component : object.Components())
            if (!component->IsDestroyed() && type->fromComponent(component.get())) return component.get();
        return nullptr;
    };
    return property;
}

}  // namespace engine::anim_format
