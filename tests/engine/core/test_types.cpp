/*
 * Registers the test components, the asset and the enum under the text names by which reflection
 * knows them.
 */
#include "test_types.h"
#include "engine/core/reflect.h"
#include "test_components.h"

namespace engine::test {

void RegisterTestTypes() {
    // The EngineTest constructor calls this for each test, but registration should happen once per
    // process.
    static bool done = false;
    if (done) return;
    done = true;
    Reflect<Recorder>("Test.Recorder").Field("value", &Recorder::value);
    // Text names may differ from the members: "layerKind" maps to kind and "SetName" to SetLabel,
    // while bumps and label are not registered as fields.
    Reflect<Linker>("Test.Linker")
        .Field("target", &Linker::target)
        .Field("self", &Linker::self)
        .Field("knob", &Linker::knob)
        .Field("points", &Linker::points)
        .Field("rotation", &Linker::rotation)
        .Field("layerKind", &Linker::kind)
        .Method("Bump", &Linker::Bump)
        .Method("Add", &Linker::Add)
        .Method("SetName", &Linker::SetLabel);
    Reflect<Limits>("Test.Limits").Field("low", &Limits::low).Field("high", &Limits::high);
    Reflect<Settings>("Test.Settings")
        .Field("speed", &Settings::speed)
        .Field("names", &Settings::names)
        .Field("color", &Settings::color)
        .Field("widget", &Settings::widget)
        .Field("limits", &Settings::limits);
    EnumNames::Register<Linker::Kind>({{"SMALL", Linker::Kind::SMALL}, {"LARGE", Linker::Kind::LARGE}});
}

}  // namespace engine::test
