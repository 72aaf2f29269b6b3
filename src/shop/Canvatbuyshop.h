#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "engine/runtime/Runtime.h"

class managerdata;

// The shop of characters and boards: a scroll list of tiles whose centred tile is the
// candidate, its 3D model beside the list, and one button that buys or selects it.
class Canvatbuyshop : public engine::Component {
public:
    static inline bool openshopcharacter = true;  // true: the character list; false: the boards
    static void ResetClassWide() { openshopcharacter = true; }
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};

    // Set by the scene.
    engine::Ref<engine::Image> imgvanchinh;
    engine::Ref<engine::GameObject> playeritem;           // parent of the board models
    engine::Ref<engine::GameObject> playeritemCharacter;  // parent of the character models
    engine::Ref<engine::Text> cost;                       // the button's price, "SELECT" or "SELECTED"
    engine::Ref<engine::GameObject> tranformlist;         // parent of the board tiles
    engine::Ref<engine::GameObject> tranformlistcharacter;  // parent of the character tiles
    std::vector<engine::Ref<engine::Image>> img;           // board tiles, found at set-up
    std::vector<engine::Ref<engine::Image>> imgcharacter;  // character tiles, found at set-up
    std::vector<engine::Ref<engine::GameObject>> item;           // board models, found at set-up
    std::vector<engine::Ref<engine::GameObject>> itemcharacter;  // character models, found at set-up
    engine::Ref<engine::GameObject> Objectcheck;  // marker at the centre of the list
    engine::Ref<engine::Text> cointxt;
    engine::Ref<engine::Text> keytxt;
    engine::Ref<engine::GameObject> panebuycharacter;  // content of the character tiles
    engine::Ref<engine::GameObject> panebuyvan;        // content of the board tiles
    engine::Ref<engine::GameObject> panebuyall;        // the scroll view holding both contents
    engine::Ref<engine::GameObject> charactershowvan;     // showcase of the board models
    engine::Ref<engine::GameObject> characterselecshow;   // showcase of the character models
    engine::Ref<engine::GameObject> panel;

    // A tile within this distance of the marker is the candidate.
    static constexpr float kCentreDistance = 0.2f;
    // Interface elements are placed in reference pixels; the centring check measures them in
    // canvas units of this many reference pixels.
    static constexpr float kPixelsPerUnit = 100;

    void OnEnable() override;

    // Bound to the scroll list, the buttons and the tiles.
    void CheckiteminTheList();
    void ClicBuyvan();
    void BTNbuyCharacter();
    void BTNbuyvan();
    void GetCharacTerOnClic(engine::GameObject& namecharacter);
    void GetCost(const std::string& nameitem);
    void Showiteminplayer(const std::string& nameitem);
    void showcointext();

    engine::GameObject* candidate() const { return bettent.get(); }
    // The price in coins of a character or board of the catalogue.
    static std::optional<int> price(std::string_view key);
    // Where the player stands with an item of the catalogue: not bought yet, bought, or the one
    // in use in its list. Nothing for a key outside the catalogue or without save data.
    enum class Standing { ForSale, Owned, Selected };
    static std::optional<Standing> standing(std::string_view key);

private:
    struct Item;
    struct Shelf;
    static const Shelf& characters();
    static const Shelf& boards();
    static std::optional<Standing> standing(const Shelf& shelf, std::string_view key);
    const Shelf& currentShelf() const;

    void inthelisCharactre();
    void inthelisvan();
    void ShowCharacter(const std::string& nameitem);
    void showCostCharacter(const std::string& namecharacter);

    void findCandidate(const std::vector<engine::Ref<engine::Image>>& tiles, const Shelf& shelf,
                       const std::vector<engine::Ref<engine::GameObject>>& models);
    void showPrice(const Shelf& shelf, std::string_view key);
    static void showModel(const std::vector<engine::Ref<engine::GameObject>>& models, std::string_view key);
    void showList(bool character);
    bool inCurrentList(const engine::GameObject& tile) const;

    engine::Ref<engine::GameObject> bettent;  // the candidate tile
    bool setUp = false;
};
