// The modality form's tax codes: the GPS revenue codes and contributor
// types of the Unibanco tax page and the Citibank branches, both from the
// form's constant lists.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/detail/Consultas.h"
#include "finance/payables/detail/ModalidadeLinhas.h"
#include "rtl/Strings.h"
#include "vcl/DBCtrls.h"
#include "vcl/StdCtrls.h"

using namespace payables_detail;

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaTributos() {
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    psqCodPagGPSUnb->OnClick = rtl::Bind(this, &Self::psqCodPagGPSUnbClick);
    psqTipoDocUnb->OnClick = rtl::Bind(this, &Self::psqTipoDocUnbClick);
    dbeCodReceitaUnb->OnKeyDown = rtl::Bind(this, &Self::dbeCodReceitaUnbKeyDown);
    dbeTipoDocUnb->OnKeyDown = rtl::Bind(this, &Self::dbeTipoDocUnbKeyDown);
    psqFilialCitiBank->OnClick = rtl::Bind(this, &Self::psqFilialCitiBankClick);
    dbeFilialCitiBank->OnExit = rtl::Bind(this, &Self::dbeFilialCitiBankExit);
    dbeFilialCitiBank->OnKeyDown = rtl::Bind(this, &Self::dbeFilialCitiBankKeyDown);
}

namespace {
// The lookup over one of the form's constant lists: the chosen column as
// text into the field; no exit runs.
void EscolheDaLista(TF_Titulo_Pagar_Detalhe_Modalidade& f, vcl::TDBEdit* edit, const std::string& sql, int coluna,
                    const char* campo) {
    Foca(edit);
    const rtl::Variant v = PesquisaGlobal(sql, coluna, false);
    if (v.IsNull()) return;
    Escreve(*f.MainTable, campo, rtl::Variant(v.AsString()));
}
}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::psqCodPagGPSUnbClick(rtl::TObject*) {
    EscolheDaLista(*this, dbeCodReceitaUnb, SQL_TipoDocUnb, 1, "CODIGO_RECEITA_TRIBUTO");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::psqTipoDocUnbClick(rtl::TObject*) {
    EscolheDaLista(*this, dbeTipoDocUnb, SQL_TipoDocUnb, 3, "TIPO_DOCUMENTO");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::psqFilialCitiBankClick(rtl::TObject*) {
    EscolheDaLista(*this, dbeFilialCitiBank, SQL_FilialCitiBank, 1, "CODIGO_FILIAL");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbeCodReceitaUnbKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3 && psqCodPagGPSUnb->Visible()) ExecutaClique(psqCodPagGPSUnb);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbeTipoDocUnbKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3 && psqTipoDocUnb->Visible()) ExecutaClique(psqTipoDocUnb);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbeFilialCitiBankKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3) ExecutaClique(psqFilialCitiBank);
}

// The branch's city, the branch compared as the text it is ("1" is not "001").
void TF_Titulo_Pagar_Detalhe_Modalidade::dbeFilialCitiBankExit(rtl::TObject*) {
    if (!MainTable || !MainTable->Active() || MainTable->FieldByName("CODIGO_FILIAL").AsString().empty()) {
        lblFilialCitiBank->SetCaption("");
        return;
    }
    auto filial = Abre({"select /*PRG #6018 */ * from (", SQL_FilialCitiBank, ") WHERE \"Código\" = :codigo_filial"},
                       {{"codigo_filial", rtl::Variant(MainTable->FieldByName("CODIGO_FILIAL").AsString())}});
    lblFilialCitiBank->SetCaption(filial->IsEmpty() ? std::string() : filial->FieldByName("Filial").AsString());
}
