// The app-analytics service, local: made and initialised at creation.
#pragma once

#include "game/platform/local_service.h"
#include "game/platform/singletons.h"

namespace Quillo {

class FirebaseManager : public SingletonPersistent<FirebaseManager> {
public:
    const LocalService& Service() const { return service; }

protected:
    void AwakeSingleton() override { service.Initialize(); }

private:
    LocalService service{"Firebase"};
};

}  // namespace Quillo
