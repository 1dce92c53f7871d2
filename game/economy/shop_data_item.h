// One character theme of the shop: a skin of body and head textures and two hair colours.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

struct ShopDataItem {
    std::string itemName = "Item Name";
    int ID = 0;
    std::shared_ptr<engine::Sprite> avatar;
    int price = 2000;
    std::shared_ptr<engine::Texture> textureBody;
    std::shared_ptr<engine::Texture> textureHead;
    engine::Color hairColor;
    engine::Color hairColorShadow;
};
