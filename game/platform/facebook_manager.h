// The social-network service, local: made and initialised at creation, told of pause and resume.
#pragma once

#include "game/platform/local_service.h"
#include "game/platform/singletons.h"

namespace Quillo {

class FacebookManager : public SingletonPersistent<FacebookManager> {
public:
    const LocalService& Service() const { return service; }
    void OnApplicationPause(bool paused) override;

protected:
    void AwakeSingleton() override;

private:
    LocalService service{"Facebook"};
};

}  // namespace Quillo
