// The tile map draws only the cells inside the view that show anything. That
// must leave every pixel as drawing the whole grid did: checked on every
// shipped level (each with one of the two tilesets), at each object of the level (the ball's
// start among them, where the camera starts), at its corners and beyond them,
// and with a view over the whole level.
#include "app/AssetLoading.hpp"
#include "framework/ResourceManager.hpp"
#include "framework/TextureAtlas.hpp"
#include "framework/TileMap.hpp"
#include "game/MapData.hpp"
#include "game/tiled/FiniteMapModel.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path realAssets = std::filesystem::path(TARNWICK_SOURCE_DIR) / "assets";

// The whole grid, as the tile map drew it before it left cells out.
class WholeGrid : public sf::Drawable {
public:
    WholeGrid(const sf::VertexArray& grid, const sf::Texture& tiles) : vertices(grid), texture(tiles) {}

private:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override
    {
        states.texture = &texture;
        target.draw(vertices, states);
    }
    const sf::VertexArray& vertices;
    const sf::Texture& texture;
};

sf::Image render(sf::RenderTexture& target, const sf::View& view, const sf::Drawable& drawable)
{
    target.clear(sf::Color(20, 40, 60));
    target.setView(view);
    target.draw(drawable);
    target.display();
    return target.getTexture().copyToImage();
}

bool samePixels(const sf::Image& a, const sf::Image& b)
{
    return a.getSize() == b.getSize() &&
           std::memcmp(a.getPixelsPtr(), b.getPixelsPtr(), std::size_t{a.getSize().x} * a.getSize().y * 4) == 0;
}

TEST(TileMapOfEveryLevel, DrawsTheSamePixelsAsTheWholeGrid)
{
    zup::ResourceManager resources = loadResources(realAssets);
    const auto ids = resources.getResourceIds<tiled::FiniteMapModel>().value();
    ASSERT_GE(ids.size(), 45u);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(1280, 720));

    std::size_t views = 0;
    for (const std::string tileset : {"grass_tileset.png", "metal_tileset.png"}) {
        // The atlas as the game scene builds it: the ball and line sheets first.
        zup::TextureAtlas atlas(1024, 1024);
        (void)atlas.addSpritesheet(resources.get<sf::Texture>("ball.png"),
                                   resources.get<zup::AnimationStates>("ball.png.anim"));
        (void)atlas.addSpritesheet(resources.get<sf::Texture>("lines.png"),
                                   resources.get<zup::AnimationStates>("lines.png.anim"));
        const zup::Clip clip = atlas.getTileset(
            atlas.addTileset(resources.get<sf::Texture>(tileset), resources.get<zup::Clip>(tileset + ".clip")).value());

        for (std::size_t level = 0; level < ids.size(); ++level) {
            // Each level with one of the two tilesets, both tilesets half of the time.
            if ((level % 2 == 0) != (tileset == std::string("grass_tileset.png"))) {
                continue;
            }
            const std::string& id = ids[level];
            const MapData map(resources.get<tiled::FiniteMapModel>(id));
            std::vector<std::uint32_t> indices;
            for (const std::int32_t tile : map.tileLayers.at(0).tiles) {
                indices.push_back(static_cast<std::uint32_t>(tile) - 1u);
            }
            zup::TileMap tileMap;
            tileMap.init(atlas.getTexture(), clip);
            tileMap.build({map.tileWidth, map.tileHeight}, indices, {map.width, map.height});
            const WholeGrid whole(tileMap.getVertices(), atlas.getTexture());

            const float w = static_cast<float>(map.width * map.tileWidth);
            const float h = static_cast<float>(map.height * map.tileHeight);
            std::vector<sf::View> cameras;
            for (const auto& group : map.objectGroups) {
                for (const LevelObject& object : group) {
                    cameras.emplace_back(sf::Vector2f(object.x, object.y), sf::Vector2f(640, 360));
                }
            }
            for (const sf::Vector2f centre : {sf::Vector2f(0, 0), sf::Vector2f(w, h), sf::Vector2f(w / 2, h / 2),
                                              sf::Vector2f(-300, h / 3), sf::Vector2f(w + 330.5f, 17.25f)}) {
                cameras.emplace_back(centre, sf::Vector2f(640, 360));
            }
            cameras.emplace_back(sf::Vector2f(w / 2, h / 2), sf::Vector2f(w * 1.2f, h * 1.2f));
            sf::View turned(sf::Vector2f(w / 2, h / 2), sf::Vector2f(640, 360));
            turned.setRotation(33);
            cameras.push_back(turned);

            for (const sf::View& camera : cameras) {
                const sf::Image culled = render(target, camera, tileMap);
                const sf::Image reference = render(target, camera, whole);
                ASSERT_TRUE(samePixels(culled, reference))
                    << id << " with " << tileset << ", view centre (" << camera.getCenter().x << ", "
                    << camera.getCenter().y << ") size (" << camera.getSize().x << ", " << camera.getSize().y << ")";
                ++views;
            }
            // The camera of the game shows 640 x 360 pixels: a screen's worth of
            // cells at most, however large the level.
            const sf::View start(sf::Vector2f(w / 2, h / 2), sf::Vector2f(640, 360));
            EXPECT_LE(tileMap.countDrawnVertices(start), std::size_t{6} * 23 * 14) << id;
            EXPECT_LT(tileMap.countDrawnVertices(start), tileMap.getVertices().getVertexCount()) << id;
        }
    }
    EXPECT_GT(views, 250u);
}

} // namespace
