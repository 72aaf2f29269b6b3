#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/core/Object.h"
#include "engine/runtime/Runtime.h"

// The player's progress between runs and launches: balances, upgrade levels, owned and
// selected characters and boards. Every read and write goes to the settings store (only the best
// score is kept between reads while the store stays unchanged) and every write is flushed at once.
class managerdata : public engine::Component {
public:
    static inline engine::Instance<managerdata> manager;
    static void ResetClassWide();
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};

    void Awake() override;

    int getkey() const;
    void savekey(int value);
    int Getcoin() const;
    void savecoin(int coin);
    int getmuving() const;
    void savemuving(int maxmuving);
    int getvan() const;
    void savevan(int value);
    int getsetting() const;
    void savesetting(int value);
    int GetFly() const;
    void SaveFly(int value);

    int GetDataItemFly() const;
    void SaveDataItemFly(int value);
    int GetDataItemGiay() const;
    void SaveDataItemGiay(int value);
    int GetDataItemMagnet() const;
    void SaveDataItemMagnet(int value);
    int GetDataItemX2() const;
    void SaveDataItemX2(int value);

    std::string Getnowcharacter() const;
    void Setnowcharacter(std::string_view value);
    int GetCharacternvchinh() const;
    void SetCharacternvchinh(int value);
    int GetCharacternvgirl() const;
    void SetCharacternvgirl(int value);
    int GetCharacternvGau() const;
    void SetCharacternvGau(int value);
    int GetCharactersaNta() const;
    void SetCharactersaNta(int value);

    std::string Getvanuser() const;
    void Savevanuser(std::string_view value);
    int Getvanchinh() const;
    void Savevanchinh(int value);
    int Getvantron() const;
    void Savevantron(int value);
    int Getvancamap() const;
    void Savevancamap(int value);

    // Coins for the next level of an upgrade whose current level is `valuelv`; free from level 6.
    static int Getprice(int valuelv);

private:
    mutable int best_ = 0;
    mutable std::uint64_t bestReadAt_ = 0;  // the store's revision `best_` was read at; 0: none
    void loaddata();
    void loadatalvitem();
    void loaditemvan();
    void Datacharacter();
};
