/*
 * Declares one dialog class per register. Each only hands RegisterWindow the member description
 * that registerMember returns for a key spelled exactly like its class name, so all layout and
 * behaviour come from that description. A further register needs its own description under a new
 * key and a class built like these.
 */
#pragma once
// The members of the register family. Each is its description and nothing more;
// the window itself is RegisterWindow.

#include "bookings/register_member.h"
#include "ui/bookings/register_window.h"

namespace solvendix::ui {

// RegisterWindow keeps the member only as a reference, so the description that registerMember
// returns must outlive the window.
class TForm_Raumkosten final : public RegisterWindow {
public:
    explicit TForm_Raumkosten(const AppContext& context, QWidget* parent = nullptr)
        : RegisterWindow(context, registerMember("TForm_Raumkosten"), parent) {}
};

class TForm_Versicherung final : public RegisterWindow {
public:
    explicit TForm_Versicherung(const AppContext& context, QWidget* parent = nullptr)
        : RegisterWindow(context, registerMember("TForm_Versicherung"), parent) {}
};

class TForm_Kfz final : public RegisterWindow {
public:
    explicit TForm_Kfz(const AppContext& context, QWidget* parent = nullptr)
        : RegisterWindow(context, registerMember("TForm_Kfz"), parent) {}
};

class TForm_WerbeReise final : public RegisterWindow {
public:
    explicit TForm_WerbeReise(const AppContext& context, QWidget* parent = nullptr)
        : RegisterWindow(context, registerMember("TForm_WerbeReise"), parent) {}
};

class TForm_Rep final : public RegisterWindow {
public:
    explicit TForm_Rep(const AppContext& context, QWidget* parent = nullptr)
        : RegisterWindow(context, registerMember("TForm_Rep"), parent) {}
};

class TForm_sonst_Kosten final : public RegisterWindow {
public:
    explicit TForm_sonst_Kosten(const AppContext& context, QWidget* parent = nullptr)
        : RegisterWindow(context, registerMember("TForm_sonst_Kosten"), parent) {}
};

class TForm_sonst_Erlos final : public RegisterWindow {
public:
    explicit TForm_sonst_Erlos(const AppContext& context, QWidget* parent = nullptr)
        : RegisterWindow(context, registerMember("TForm_sonst_Erlos"), parent) {}
};

class TForm_Zinsertrag final : public RegisterWindow {
public:
    explicit TForm_Zinsertrag(const AppContext& context, QWidget* parent = nullptr)
        : RegisterWindow(context, registerMember("TForm_Zinsertrag"), parent) {}
};

class TForm_Zinsaufwand final : public RegisterWindow {
public:
    explicit TForm_Zinsaufwand(const AppContext& context, QWidget* parent = nullptr)
        : RegisterWindow(context, registerMember("TForm_Zinsaufwand"), parent) {}
};

class TForm_Kredit final : public RegisterWindow {
public:
    explicit TForm_Kredit(const AppContext& context, QWidget* parent = nullptr)
        : RegisterWindow(context, registerMember("TForm_Kredit"), parent) {}
};

// Like the others, the key here must match a description's name exactly, character for character.
class TForm_K_Werte final : public RegisterWindow {
public:
    explicit TForm_K_Werte(const AppContext& context, QWidget* parent = nullptr)
        : RegisterWindow(context, registerMember("TForm_K_Werte"), parent) {}
};

}  // namespace solvendix::ui
