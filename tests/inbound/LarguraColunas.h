#pragma once
// Whether a grid column shows its texts whole: its caption, its rows' texts
// and any longer ones a test names, measured in the grid's font, a lookup
// cell with room for the button drawn after its text.
#include <algorithm>
#include <string>
#include <vector>

#include "rtl/Strings.h"
#include "vcl/StdCtrls.h"
#include "vcl/Controls.h"
#include "vcl/GridCommon.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace largura_teste {

// While it lives, texts measure as on screen: the screen's font draws a
// digit about 7 px wide where the test canvas takes 6.
struct FonteDaTela {
    FonteDaTela() {
        vcl::SetScreenTextMeasure([](const vcl::TControl* c, const std::string& t) {
            vcl::TCanvas canvas;
            if (c) canvas.Font = c->Font;
            return (canvas.TextWidth(t) * 7 + 5) / 6;
        });
    }
    ~FonteDaTela() { vcl::SetScreenTextMeasure(nullptr); }
    FonteDaTela(const FonteDaTela&) = delete;
    FonteDaTela& operator=(const FonteDaTela&) = delete;
};

// The buttons of `pai` that stick out of `direita`, overlap another button
// shown at the same time, or cut their caption.
inline std::vector<std::string> BotoesForaDoLugar(const vcl::TWinControl* pai, int direita,
                                                  const std::vector<const vcl::TControl*>& alternados = {}) {
    std::vector<const vcl::TControl*> botoes;
    for (int i = 0; i < pai->ControlCount(); ++i)
        if (auto* b = dynamic_cast<const vcl::TSpeedButton*>(pai->Controls(i))) botoes.push_back(b);
    std::vector<std::string> erros;
    auto alternado = [&](const vcl::TControl* b) {
        return std::find(alternados.begin(), alternados.end(), b) != alternados.end();
    };
    for (size_t i = 0; i < botoes.size(); ++i) {
        auto* b = static_cast<const vcl::TSpeedButton*>(botoes[i]);
        if (b->Left + b->Width > direita) erros.push_back(b->Name() + " passa da janela");
        const std::string titulo = rtl::StringReplace(b->Caption(), "&", "", rtl::rfReplaceAll);
        if (titulo.empty() && b->Glyph.Empty()) erros.push_back(b->Name() + " sem título nem figura");
        if (vcl::ScreenTextWidth(b, titulo) + 8 > b->Width) erros.push_back(b->Name() + " corta \"" + titulo + "\"");
        for (size_t j = i + 1; j < botoes.size(); ++j) {
            const vcl::TControl* o = botoes[j];
            if (alternado(b) && alternado(o)) continue;
            if (b->Left < o->Left + o->Width && o->Left < b->Left + b->Width && b->Top < o->Top + o->Height &&
                o->Top < b->Top + b->Height)
                erros.push_back(b->Name() + " cobre " + o->Name());
        }
    }
    return erros;
}

// The texts of the column that its width cuts (none when all fit).
inline std::vector<std::string> Cortados(vcl::TcxCustomGridTableView& v, vcl::TcxGridColumn* c,
                                         const std::vector<std::string>& outros = {}) {
    const vcl::TControl* grade = v.Site() ? static_cast<const vcl::TControl*>(v.Site()) : v.Grid();
    std::vector<std::string> cortados;
    auto confere = [&](const std::string& texto, bool botao) {
        if (c->Width < vcl::GridBestFitWidth(grade, c->DisplayCaption(), {texto},
                                             botao ? vcl::TcxCustomGridTableView::EditButtonWidth : 0))
            cortados.push_back(c->DisplayCaption() + ": " + texto);
    };
    const bool lookup = c->PropertiesAs<vcl::TcxButtonEditProperties>() != nullptr;
    confere("", lookup);
    for (const std::string& t : outros) confere(t, lookup);
    const std::vector<int>& linhas = v.RowRecords();
    for (int i = 0; i < int(linhas.size()); ++i)
        confere(c->DisplayTextOf(linhas[size_t(i)]),
                dynamic_cast<vcl::TcxButtonEditProperties*>(v.CellProperties(i, c)) != nullptr);
    return cortados;
}

// The same for every visible column of the view.
inline std::vector<std::string> Cortados(vcl::TcxCustomGridTableView& v) {
    std::vector<std::string> todos;
    for (vcl::TcxGridColumn* c : v.VisibleColumns())
        for (std::string& t : Cortados(v, c)) todos.push_back(std::move(t));
    return todos;
}

}  // namespace largura_teste
