/*
 * Sells and selects characters and boards from two constant tables that tie each item's key and
 * price to its accessors in managerdata. Set-up gathers tiles and models once; from then on a
 * scroll check measures the open list's tiles against the marker, and one close enough becomes the
 * candidate and drives the model and the button's label. The button reads that label back to
 * choose between selecting, buying and doing nothing, so the label is state as well as display.
 * Tile, model and table key must share one name, since every lookup goes by it.
 */
#include "shop/Canvatbuyshop.h"

#include <array>
#include <charconv>
#include <span>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UIRect.h"
#include "save/managerdata.h"
#include "shop/rotaychilditem.h"

// One thing on sale: its key names its tile, its model and its ownership entry.
struct Canvatbuyshop::Item {
    std::string_view key;
    int price;  // coins
    int (managerdata::*owned)() const;
    void (managerdata::*own)(int);
};

// One list of the shop and the entry that holds its choice.
struct Canvatbuyshop::Shelf {
    std::span<const Item> items;
    std::string (managerdata::*selected)() const;
    void (managerdata::*select)(std::string_view);

    // The pointer leads into a static table, so it stays valid; nullptr means the key is not on
    // this shelf.
    const Item* find(std::string_view key) const {
        for (const Item& i : items)
            if (i.key == key) return &i;
        return nullptr;
    }
};

namespace {

// ClicBuyvan compares the label with these texts to learn what a press means, so whatever writes
// the label must use the same constants.
constexpr const char* kSelect = "SELECT";
constexpr const char* kSelected = "SELECTED";

// Where an interface element sits, in canvas units, whatever the window's size; other
// objects by their world position.
engine::Vector3 placeOf(const engine::GameObject& go) {
    // Dividing out the canvas scale keeps distances independent of the window: at scale 2 a centre
    // at (1080, 600) on screen gives (5.4, 3). A scale of zero is replaced by 1 to avoid dividing
    // by it.
    if (const auto* rect = go.GetComponent<engine::UIRect>()) {
        const float k = engine::Canvas::scaleFactor();
        const engine::Vector2 c = rect->screenRect().center() / (k > 0 ? k : 1) / Canvatbuyshop::kPixelsPerUnit;
        return {c.x, c.y, 0};
    }
    return go.transform().position();
}

// A price label holds decimal digits only.
bool parsePrice(const std::string& text, int& price) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, price);
    // The whole text must be consumed: "95000" passes, while "95,000" stops at the comma and is
    // refused, as are empty, negative and overflowing texts. A thousands separator on the label
    // would therefore stop purchases.
    return !text.empty() && ec == std::errc() && ptr == end && price >= 0;
}

}  // namespace

const Canvatbuyshop::Shelf& Canvatbuyshop::characters() {
    // A new character needs a row here plus a tile and a model of the same name. The array is
    // static because the shelf's span only points at it.
    static constexpr std::array<Item, 4> kItems{{
        {"nvchinh", 95000, &managerdata::GetCharacternvchinh, &managerdata::SetCharacternvchinh},
        {"nvgirl", 75000, &managerdata::GetCharacternvgirl, &managerdata::SetCharacternvgirl},
        {"nvgau", 66000, &managerdata::GetCharacternvGau, &managerdata::SetCharacternvGau},
        {"santa", 1, &managerdata::GetCharactersaNta, &managerdata::SetCharactersaNta},
    }};
    static const Shelf shelf{kItems, &managerdata::Getnowcharacter, &managerdata::Setnowcharacter};
    return shelf;
}

const Canvatbuyshop::Shelf& Canvatbuyshop::boards() {
    static constexpr std::array<Item, 3> kItems{{
        {"vanchinh", 55000, &managerdata::Getvanchinh, &managerdata::Savevanchinh},
        {"vantron", 47000, &managerdata::Getvantron, &managerdata::Savevantron},
        {"vancamap", 99000, &managerdata::Getvancamap, &managerdata::Savevancamap},
    }};
    static const Shelf shelf{kItems, &managerdata::Getvanuser, &managerdata::Savevanuser};
    return shelf;
}

std::optional<int> Canvatbuyshop::price(std::string_view key) {
    // Characters are searched first, so a key must be unique across both shelves.
    for (const Shelf* shelf : {&characters(), &boards()})
        if (const Item* on = shelf->find(key)) return on->price;
    return std::nullopt;
}

const Canvatbuyshop::Shelf& Canvatbuyshop::currentShelf() const { return openshopcharacter ? characters() : boards(); }

void Canvatbuyshop::OnEnable() {
    // The lists are filled by appending, so a second pass on re-enabling would hold every tile
    // twice and also put the shop back on the character list.
    if (setUp) return;
    setUp = true;
    openshopcharacter = true;
    auto tiles = [](const engine::Ref<engine::GameObject>& parent, std::vector<engine::Ref<engine::Image>>& into) {
        if (!parent) return;
        // Children named "m" are spacers of the list, never tiles.
        for (engine::Transform* child : parent->transform().children())
            if (child->gameObject().name != "m")
                if (auto* image = child->gameObject().GetComponent<engine::Image>()) into.emplace_back(image);
    };
    auto models = [](const engine::Ref<engine::GameObject>& parent, std::vector<engine::Ref<engine::GameObject>>& into) {
        if (!parent) return;
        for (engine::Transform* child : parent->transform().children()) into.emplace_back(&child->gameObject());
    };
    tiles(tranformlist, img);
    models(playeritem, item);
    tiles(tranformlistcharacter, imgcharacter);
    models(playeritemCharacter, itemcharacter);
    showcointext();
}

void Canvatbuyshop::CheckiteminTheList() {
    if (openshopcharacter) {
        inthelisCharactre();
    } else {
        inthelisvan();
    }
}

void Canvatbuyshop::inthelisCharactre() { findCandidate(imgcharacter, characters(), itemcharacter); }

void Canvatbuyshop::inthelisvan() { findCandidate(img, boards(), item); }

void Canvatbuyshop::findCandidate(const std::vector<engine::Ref<engine::Image>>& tiles, const Shelf& shelf,
                                  const std::vector<engine::Ref<engine::GameObject>>& models) {
    if (!Objectcheck) return;
    const engine::Vector3 marker = placeOf(*Objectcheck);
    for (const auto& image : tiles) {
        if (!image) continue;
        engine::GameObject& tile = image->gameObject();
        auto* spinner = tile.GetComponent<rotaychilditem>();
        // The limit of 0.2 units is 20 reference pixels, and a tile exactly that far away is
        // already outside. The loop goes on past a match so that the previous candidate gets its
        // scale and spinner flag reset. If no tile is close enough, bettent, the model and the
        // label keep their last values.
        if (glm::distance(marker, placeOf(tile)) >= kCentreDistance) {
            if (spinner) spinner->istrue = false;
            tile.transform().setLocalScale({1, 1, 1});
            continue;
        }
        bettent = &tile;
        if (spinner) spinner->istrue = true;
        tile.transform().setLocalScale({1.5f, 1.5f, 1.5f});
        showModel(models, tile.name);
        showPrice(shelf, tile.name);
    }
}

void Canvatbuyshop::ShowCharacter(const std::string& nameitem) { showModel(itemcharacter, nameitem); }

void Canvatbuyshop::Showiteminplayer(const std::string& nameitem) { showModel(item, nameitem); }

void Canvatbuyshop::showModel(const std::vector<engine::Ref<engine::GameObject>>& models, std::string_view key) {
    for (const auto& model : models)
        if (model) model->SetActive(model->name == key);
}

void Canvatbuyshop::showCostCharacter(const std::string& namecharacter) { showPrice(characters(), namecharacter); }

void Canvatbuyshop::GetCost(const std::string& nameitem) { showPrice(boards(), nameitem); }

std::optional<Canvatbuyshop::Standing> Canvatbuyshop::standing(std::string_view key) {
    for (const Shelf* shelf : {&characters(), &boards()})
        if (shelf->find(key)) return standing(*shelf, key);
    return std::nullopt;
}

std::optional<Canvatbuyshop::Standing> Canvatbuyshop::standing(const Shelf& shelf, std::string_view key) {
    const managerdata* data = managerdata::manager.get();
    const Item* on = shelf.find(key);
    if (!data || !on) return std::nullopt;
    // Ownership is tested first: only the value 1 counts, and an item that is selected but not
    // owned is still for sale.
    if ((data->*on->owned)() != 1) return Standing::ForSale;
    return (data->*shelf.selected)() == key ? Standing::Selected : Standing::Owned;
}

void Canvatbuyshop::showPrice(const Shelf& shelf, std::string_view key) {
    const std::optional<Standing> now = standing(shelf, key);
    // Without save data or for an unknown key the label keeps its previous text.
    if (!now || !cost) return;
    switch (*now) {
        case Standing::ForSale: cost->text = std::to_string(shelf.find(key)->price); break;
        case Standing::Owned: cost->text = kSelect; break;
        case Standing::Selected: cost->text = kSelected; break;
    }
}

void Canvatbuyshop::ClicBuyvan() {
    managerdata* data = managerdata::manager.get();
    engine::GameObject* chosen = bettent.get();
    // The button acts only on a candidate of the list on screen.
    if (!data || !cost || !chosen || !inCurrentList(*chosen)) return;
    const Shelf& shelf = currentShelf();
    const std::string t = cost->text;
    if (t == kSelected) return;
    if (t == kSelect) {
        (data->*shelf.select)(chosen->name);
        cost->text = kSelected;
    } else {
        int price = 0;
        if (!parsePrice(t, price)) return;
        // An equal balance is enough: 75000 coins buy nvgirl and leave 0. With 74999 nothing is
        // saved and the label keeps the price.
        if (data->Getcoin() >= price) {
            // Selected, paid and owned in one commit: a kill never takes the coins without the item.
            engine::StoreTransaction purchase;
            (data->*shelf.select)(chosen->name);
            data->savecoin(-price);
            if (const Item* on = shelf.find(chosen->name)) (data->*on->own)(1);
            cost->text = kSelected;
        }
    }
    showcointext();
}

// Compares objects, not names. A candidate survives a change of list when no tile of the new one
// is near the marker; without this check its name would be saved through the other shelf's setter.
bool Canvatbuyshop::inCurrentList(const engine::GameObject& tile) const {
    for (const auto& image : openshopcharacter ? imgcharacter : img)
        if (image && &image->gameObject() == &tile) return true;
    return false;
}

void Canvatbuyshop::BTNbuyCharacter() {
    engine::Log::info("chọn nv");
    showList(true);
}

void Canvatbuyshop::BTNbuyvan() { showList(false); }

void Canvatbuyshop::showList(bool character) {
    // Must be set before the check below, which reads it to pick tiles, shelf and models.
    openshopcharacter = character;
    if (panebuyall)
        if (auto* view = panebuyall->GetComponent<engine::ScrollView>()) view->scrollOffset = {0, 0};
    if (panebuycharacter) panebuycharacter->SetActive(character);
    if (characterselecshow) characterselecshow->SetActive(character);
    if (charactershowvan) charactershowvan->SetActive(!character);
    if (panebuyvan) panebuyvan->SetActive(!character);
    // The list opens at its start; its first tile is the candidate at once, so the button
    // never acts on a tile of the other list.
    CheckiteminTheList();
}

// A tap shows a character without scrolling to it, so label and candidate may differ from the
// centred tile until a scroll check finds a tile in range.
void Canvatbuyshop::GetCharacTerOnClic(engine::GameObject& namecharacter) {
    engine::Log::info(namecharacter.name);
    showCostCharacter(namecharacter.name);
    ShowCharacter(namecharacter.name);
    // The button then acts on the character whose price it shows.
    for (const auto& image : imgcharacter)
        if (image && &image->gameObject() == &namecharacter) bettent = &namecharacter;
}

void Canvatbuyshop::showcointext() {
    const managerdata* data = managerdata::manager.get();
    // If set-up runs before save data exists, the counters keep their text until the next call.
    if (!data) return;
    if (cointxt) cointxt->text = std::to_string(data->Getcoin());
    if (keytxt) keytxt->text = std::to_string(data->getkey());
}
