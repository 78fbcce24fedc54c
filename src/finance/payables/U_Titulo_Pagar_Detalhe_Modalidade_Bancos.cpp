// The modality form's banks: the paying bank, which decides the tab and
// the layout, with its lookup over the banks that take payment files, and
// the payee bank's name on the credit pages.
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/detail/Consultas.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using namespace payables_detail;

namespace {
bool ModalidadeEmEdicao(const db::TDataSet& d) { return d.State() == db::dsEdit || d.State() == db::dsInsert; }
std::string TextoNumero(const rtl::Variant& v) { return v.IsNullOrEmpty() ? std::string() : rtl::FormatFloat("0", Num(v)); }
// The name of a bank, Null when there is none (or, with `remessa`, when it takes no payment files).
rtl::Variant CampoBanco(const char* campo, const rtl::Variant& banco, bool remessa) {
    return U_KORVA::RetornaCampo("KORVA_FIN.BANCO", campo, "CODIGO_BANCO",
                                 remessa ? "REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL" : "", rtl::Variant(TextoNumero(banco)));
}
// The payee bank's name ("" for an unknown or empty code).
std::string NomeBanco(const rtl::Variant& banco) {
    const rtl::Variant nome = CampoBanco("NOME", banco, false);
    return nome.IsNull() ? std::string() : nome.AsString();
}
}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaBancos() {
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    DBEdit2->OnExit = rtl::Bind(this, &Self::DBEdit2Exit);
    DBEdit2->OnKeyDown = rtl::Bind(this, &Self::DBEdit2KeyDown);
    SpeedButton6->OnClick = rtl::Bind(this, &Self::SpeedButton6Click);
    DBEdit19->OnExit = rtl::Bind(this, &Self::DBEdit19Exit);
    dbeCodBancoFornReal->OnExit = rtl::Bind(this, &Self::dbeCodBancoFornRealExit);
    dbeCodBancoFornUnb->OnExit = rtl::Bind(this, &Self::dbeCodBancoFornUnbExit);
    dbeCodBancoFornCtb->OnExit = rtl::Bind(this, &Self::dbeCodBancoFornCtbExit);
    dbeCodBancoFornItau->OnExit = rtl::Bind(this, &Self::dbeCodBancoFornItauExit);
    dbeCodBancoFornSantander->OnExit = rtl::Bind(this, &Self::dbeCodBancoFornSantanderExit);
}

// ---- the paying bank -------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click(rtl::TObject*) {
    Foca(DBEdit2);
    const rtl::Variant banco = PesquisaGlobal(
        "SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KORVA_FIN.BANCO"
        " WHERE REMESSA_PAGAMENTO_ELETRONICO is not null and Nome like :wordsearch",
        2, true);
    if (banco.IsNull() || !MainTable) return;
    if (MainTable->State() == db::dsBrowse) MainTable->Edit();
    MainTable->FieldByName("CODIGO_BANCO_MODALIDADE").SetAsFloat(Num(banco));
    DBEdit2Exit(SpeedButton6);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3) SpeedButton6->Click();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit(rtl::TObject*) {
    db::TQuery& m = *MainTable;
    const rtl::Variant banco = m.FieldByName("CODIGO_BANCO_MODALIDADE").Value();
    if (!banco.IsNullOrEmpty() && Num(banco) != 0) {
        // 2, 3: the payee bank of the stored row, else the supplier's, else its entity's active account.
        if (ModalidadeEmEdicao(m)) {
            auto r = Abre({"SELECT /*PRG #6018 */ NVL((SELECT M.CODIGO_BANCO_FORNECEDOR FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE M",
                           "                           WHERE M.ID_TITULO_PAGAR_MODALIDADE = :titulo_modalidade AND ROWNUM = 1),",
                           "           NVL(F.CODIGO_BANCO, CCE.CODIGO_BANCO)) CODIGO_BANCO_FORNECEDOR",
                           "  FROM KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.FORNECEDOR F,",
                           "       (SELECT ID_ENTIDADE, CODIGO_BANCO FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE WHERE ATIVA = 1) CCE",
                           " WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo AND F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR",
                           "   AND CCE.ID_ENTIDADE (+) = F.ID_ENTIDADE AND ROWNUM = 1"},
                          {{"titulo", rtl::Variant(TextoNumero(m.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()))},
                           {"titulo_modalidade", rtl::Variant(TextoNumero(m.FieldByName("ID_TITULO_PAGAR_MODALIDADE").Value()))}});
            if (!r->IsEmpty()) {
                db::TField& fornecedor = m.FieldByName("CODIGO_BANCO_FORNECEDOR");
                const rtl::Variant valor = r->FieldByName("CODIGO_BANCO_FORNECEDOR").Value();
                if (!fornecedor.ReadOnly && (m.State() == db::dsEdit || fornecedor.IsNull())) fornecedor.SetValue(valor);
                m.FieldByName("BANCO_CREDITO").SetAsString(NomeBanco(fornecedor.Value()));
            }
        }
        // 4, 5
        m.FieldByName("BANCO_MODALIDADE").SetValue(CampoBanco("NOME", banco, true));
        const rtl::Variant leiaute = CampoBanco("LEIAUTE_PAGFOR", banco, true);
        leiaute_pagfor = leiaute.IsNull() ? std::string() : leiaute.AsString();
        if (rtl::Trim(leiaute_pagfor).empty()) {
            vcl::MessageDlg("Banco não Localizado! Por favor, verifique!", vcl::mtError, {vcl::mbOK});
            for (int i = 0; i < PageControl1->PageCount(); ++i) PageControl1->Pages(i)->SetTabVisible(false);
            rtl::Abort();
        }
    }
    // 6
    MostraTabBanco();
}

// ---- the payee bank's name -----------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::NomeBancoCredito() {
    db::TQuery& m = *MainTable;
    const rtl::Variant banco = m.FieldByName("CODIGO_BANCO_FORNECEDOR").Value();
    if (TextoNumero(banco).empty()) {
        m.FieldByName("BANCO_CREDITO").Clear();
        return;
    }
    m.FieldByName("BANCO_CREDITO").SetAsString(NomeBanco(banco));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbeCodBancoFornRealExit(rtl::TObject*) { NomeBancoCredito(); }
void TF_Titulo_Pagar_Detalhe_Modalidade::dbeCodBancoFornUnbExit(rtl::TObject*) { NomeBancoCredito(); }
void TF_Titulo_Pagar_Detalhe_Modalidade::dbeCodBancoFornCtbExit(rtl::TObject*) { NomeBancoCredito(); }
void TF_Titulo_Pagar_Detalhe_Modalidade::dbeCodBancoFornItauExit(rtl::TObject*) { NomeBancoCredito(); }
void TF_Titulo_Pagar_Detalhe_Modalidade::dbeCodBancoFornSantanderExit(rtl::TObject*) { NomeBancoCredito(); }

// Kind C2: a failing name lookup leaves the name as it is.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit19Exit(rtl::TObject*) {
    try {
        db::TQuery& m = *MainTable;
        m.FieldByName("BANCO_CREDITO").SetAsString(NomeBanco(m.FieldByName("CODIGO_BANCO_FORNECEDOR").Value()));
    } catch (const rtl::Exception&) {
    }
}
