// The freight bill's rural parties: a sender or recipient that is a rural
// property takes the property's address, city, state, tax number and
// producer registration instead of its entity's.
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "freight/bills/U_Fretes_CTRC.h"
#include "freight/bills/U_Fretes_CTRC_Detalhe.h"
#include "freight/bills/detail/Consultas.h"
#include "freight/bills/detail/Pesquisas.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/StdCtrls.h"

using freight_detail::Numero;
using freight_detail::Vazio;
using vcl::Make;

void TF_Fretes_CTRC_Detalhe::CriaPropriedades() {
    using namespace vcl;
    using Self = TF_Fretes_CTRC_Detalhe;
    struct Lado {
        TDBCheckBox*& caixa;
        const char* nomeCaixa;
        const char* campoCaixa;
        TDBEdit*& campo;
        const char* nomeCampo;
        const char* coluna;
        TSpeedButton*& botao;
        const char* nomeBotao;
        TDBEdit* entidade;
        void (Self::*cliqueCaixa)(rtl::TObject*);
        void (Self::*cliqueBotao)(rtl::TObject*);
        void (Self::*saida)(rtl::TObject*);
    };
    for (const Lado& l :
         {Lado{cb_PropRuralRemetente, "cb_PropRuralRemetente", "PROPRIEDADE_RURAL_REMETENTE", DBEdit_PropriedadeRemetente,
               "DBEdit_PropriedadeRemetente", "ID_PROPRIEDADE_REMETENTE", B_PropriedadeRemet, "B_PropriedadeRemet",
               DBNumEdit6, &Self::cb_PropRuralRemetenteClick, &Self::B_PropriedadeRemetClick,
               &Self::DBEdit_PropriedadeRemetenteExit},
          Lado{cb_PropRuralDestinatario, "cb_PropRuralDestinatario", "PROPRIEDADE_RURAL_DESTINATARIO",
               DBEdit_PropriedadeDestinatario, "DBEdit_PropriedadeDestinatario", "ID_PROPRIEDADE_DESTINATARIO",
               B_PropriedadeDest, "B_PropriedadeDest", DBNumEdit8, &Self::cb_PropRuralDestinatarioClick,
               &Self::B_PropriedadeDestClick, &Self::DBEdit_PropriedadeDestinatarioExit}}) {
        // On the caption row of the party's entity, right of its field and
        // lookup, inside the party's group.
        TWinControl* pai = l.entidade->Parent();
        const int x = l.entidade->Left + 150;
        l.caixa = Make<TDBCheckBox>(this, pai, l.nomeCaixa).Caption("Pr. Rural").Bounds(x, l.entidade->Top - 18, 80, 17).Get();
        l.caixa->SetDataSource(DS_Fretes);
        l.caixa->SetDataField(l.campoCaixa);
        l.caixa->ValueChecked = "1";
        l.caixa->ValueUnchecked = "0";
        l.caixa->OnClick = rtl::Bind(this, l.cliqueCaixa);
        l.campo = Make<TDBEdit>(this, pai, l.nomeCampo).Bounds(x + 82, l.entidade->Top - 20, 60, 21).TabStop(true);
        l.campo->SetDataSource(DS_Fretes);
        l.campo->SetDataField(l.coluna);
        l.campo->OnExit = rtl::Bind(this, l.saida);
        l.botao = Make<TSpeedButton>(this, pai, l.nomeBotao).Caption("...").Bounds(x + 143, l.entidade->Top - 20, 20, 21).Get();
        l.botao->OnClick = rtl::Bind(this, l.cliqueBotao);
        TSpeedButton* b = l.botao;
        l.campo->OnKeyDown = [b](rtl::TObject*, Word& Key, TShiftState) {
            if (Key == VK_F3 && b->Enabled()) b->Click();
        };
    }
}

namespace {

// The property field and its button only while the box is checked; a
// cleared box empties the field.
void MostraPropriedade(db::TQuery& q, vcl::TDBCheckBox* caixa, vcl::TDBEdit* campo, vcl::TSpeedButton* botao,
                       const char* coluna) {
    const bool rural = caixa->Checked();
    campo->SetVisible(rural);
    botao->SetVisible(rural);
    if (rural || q.FieldByName(coluna).IsNull()) return;
    if (q.State() != db::dsInsert && q.State() != db::dsEdit) q.Edit();
    q.FieldByName(coluna).Clear();
}

}  // namespace

void TF_Fretes_CTRC_Detalhe::cb_PropRuralRemetenteClick(rtl::TObject*) {
    MostraPropriedade(Q(), cb_PropRuralRemetente, DBEdit_PropriedadeRemetente, B_PropriedadeRemet,
                      "ID_PROPRIEDADE_REMETENTE");
}

void TF_Fretes_CTRC_Detalhe::cb_PropRuralDestinatarioClick(rtl::TObject*) {
    MostraPropriedade(Q(), cb_PropRuralDestinatario, DBEdit_PropriedadeDestinatario, B_PropriedadeDest,
                      "ID_PROPRIEDADE_DESTINATARIO");
}

void TF_Fretes_CTRC_Detalhe::EscolhePropriedade(bool remetente) {
    const double entidade = Numero(Q(), remetente ? "ID_ENTIDADE_REMETENTE" : "ID_ENTIDADE_DESTINATARIO");
    if (!Escolhe(freight_detail::PesquisaPropriedades(entidade), 4, 1,
                 remetente ? "ID_PROPRIEDADE_REMETENTE" : "ID_PROPRIEDADE_DESTINATARIO"))
        return;
    if (remetente)
        DBEdit_PropriedadeRemetenteExit(DBEdit_PropriedadeRemetente);
    else
        DBEdit_PropriedadeDestinatarioExit(DBEdit_PropriedadeDestinatario);
}

void TF_Fretes_CTRC_Detalhe::B_PropriedadeRemetClick(rtl::TObject*) { EscolhePropriedade(true); }
void TF_Fretes_CTRC_Detalhe::B_PropriedadeDestClick(rtl::TObject*) { EscolhePropriedade(false); }

void TF_Fretes_CTRC_Detalhe::DBEdit_PropriedadeRemetenteExit(rtl::TObject*) {
    db::TQuery& q = Q();
    if (Vazio(q, "ID_PROPRIEDADE_REMETENTE")) return;
    db::TQuery& pr = *Browse().Q_PropriedadeRural;
    const freight_detail::TParte p = freight_detail::Propriedade(pr, Numero(q, "ID_PROPRIEDADE_REMETENTE"));
    if (pr.IsEmpty()) return;
    L_EnderecoRemetente->SetCaption(p.Endereco);
    L_CidadeRemetente->SetCaption(p.Cidade);
    L_UFRemetente->SetCaption(p.UF);
    L_CPFRemetente->SetCaption(p.CPF);
    L_InscricaoRemetente->SetCaption(p.Inscricao);
}

void TF_Fretes_CTRC_Detalhe::DBEdit_PropriedadeDestinatarioExit(rtl::TObject*) {
    db::TQuery& q = Q();
    if (Vazio(q, "ID_PROPRIEDADE_DESTINATARIO")) return;
    db::TQuery& pr = *Browse().Q_PropriedadeRural;
    const double propriedade = Numero(q, "ID_PROPRIEDADE_DESTINATARIO");
    const freight_detail::TParte p = freight_detail::Propriedade(pr, propriedade);
    if (pr.IsEmpty()) return;
    // The delivery address follows the property when it is new to the bill.
    if (q.State() == db::dsInsert || propriedade != propriedade_destinatario_gravada_) {
        if (q.State() != db::dsEdit && q.State() != db::dsInsert) q.Edit();
        q.FieldByName("ENDERECO_DESTINATARIO").SetValue(p.Endereco);
        q.FieldByName("CIDADE_DESTINATARIO").SetValue(p.Cidade);
        q.FieldByName("UF_DESTINATARIO").SetValue(p.UF);
        propriedade_destinatario_gravada_ = propriedade;
    }
    L_CPFDestinatario->SetCaption(p.CPF);
    L_InscricaoDestinatario->SetCaption(p.Inscricao);
}
