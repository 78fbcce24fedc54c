// The payee's corrected account or PIX key written back into the supplier
// registry, and the small defaults of the payee fields.
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <tuple>

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/detail/Consultas.h"
#include "finance/payables/detail/ModalidadeLinhas.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using namespace payables_detail;

namespace {

rtl::Variant FornecedorDoTitulo() {
    db::TQuery* t = F_Titulo_Pagar ? F_Titulo_Pagar->Q_TituloPagar : nullptr;
    if (!t) throw std::runtime_error("título não encontrado");
    return t->FieldByName("CODIGO_FORNECEDOR").Value();
}

// A number read from the record's text: letters, and an agency or account
// left empty, fail before any statement, so the supplier's stored account is
// never overwritten with nothing.
rtl::Variant NumeroDe(const db::TDataSet& m, const char* campo) {
    return rtl::Variant(double(rtl::StrToInt64(rtl::Trim(m.FieldByName(campo).AsString()))));
}

// The supplier row's update: committed at once on its own, or left to the
// transaction already open (the return wizard's); a failing statement throws.
// Returns the rows it changed.
int64_t GravaFornecedor(std::initializer_list<std::string_view> linhas, Parametros parametros) {
    db::TDatabase* base = db::TDatabase::Find("Data_Base");
    const bool propria = base && !base->InTransaction();
    if (propria) base->StartTransaction();
    try {
        const int64_t alteradas = Executa(linhas, parametros);
        if (propria) base->Commit();
        return alteradas;
    } catch (...) {
        if (propria && base->InTransaction()) base->Rollback();
        throw;
    }
}

void ErroFornecedor(const std::string& motivo) {
    vcl::ShowMessage("Erro ao atualizar os dados do fornecedor. (" + motivo + ")");
}

// The update; false when the statement failed or found no supplier row to
// change (a title without a supplier, or one whose row is gone), told in its
// own message box.
bool AtualizaFornecedor(std::initializer_list<std::string_view> linhas, Parametros parametros) {
    try {
        if (GravaFornecedor(linhas, parametros) > 0) return true;
        ErroFornecedor("fornecedor não encontrado");
        return false;
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        ErroFornecedor(e.what());
        return false;
    }
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick(rtl::TObject*) {
    if (vcl::MessageDlg("Confirma a atualização dos dados referente \r a banco, "
                        "agência e conta-corrente no cadastro do "
                        "fornecedor?",
                        vcl::mtInformation, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return;
    db::TQuery& m = *MainTable;
    try {
        const int banco = int(Num(m.FieldByName("CODIGO_BANCO_MODALIDADE").Value()));
        const std::string forma = rtl::Trim(m.FieldByName("MODALIDADE_PAGAMENTO").AsString());
        const bool bancoPix = banco == 341 || banco == 237 || banco == 41 || banco == 637;
        if (!bancoPix || (forma != "45" && forma != "47")) {
            AtualizaContaFornecedor();
            return;
        }
        DBM_chave_pixExit(DBM_chave_pix);
        const rtl::Variant fornecedor = FornecedorDoTitulo();
        AtualizaFornecedor({"UPDATE /*PRG #6018 */ korva_mat.fornecedor ", "   SET tipo_chave = :tipo_chave, ",
                            "       chave_pix  = :chave_pix ", " WHERE codigo_fornecedor = :fornecedor "},
                           {{"tipo_chave", rtl::Variant(m.FieldByName("TIPO_CHAVE").AsString())},
                            {"chave_pix", rtl::Variant(m.FieldByName("CHAVE_PIX").AsString())},
                            {"fornecedor", fornecedor}});
    } catch (const std::exception& e) {
        vcl::MessageDlg(std::string("Não foi possível atualizar os dados no cad. do fornecedor! (") + e.what() + ")",
                        vcl::mtWarning, {vcl::mbOK});
        rtl::Abort();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaContaFornecedor() {
    db::TQuery& m = *MainTable;
    // Read (and refused) before the statement runs.
    const rtl::Variant banco = m.FieldByName("CODIGO_BANCO_FORNECEDOR").Value();
    const rtl::Variant agencia = NumeroDe(m, "CODIGO_AGENCIA_FORNECEDOR");
    const rtl::Variant conta = NumeroDe(m, "CONTA_CORRENTE_FORNECEDOR");
    const rtl::Variant fornecedor = FornecedorDoTitulo();
    // The row is written without being read first: a supplier row that is
    // gone changes nothing and is told as an error, not as updated.
    const bool gravou =
        AtualizaFornecedor({"UPDATE /*PRG #6018 */ korva_mat.fornecedor ", "   SET codigo_banco = :banco, ",
                            "       codigo_agencia = :agencia, ", "       digito_agencia = :digito_agencia, ",
                            "       conta_corrente_fornecedor = :conta, ",
                            "       digito_conta_corrente = :digito_conta ", " WHERE codigo_fornecedor = :fornecedor "},
                           {{"banco", banco},
                            {"agencia", agencia},
                            {"digito_agencia", rtl::Variant(m.FieldByName("DIGITO_AGENCIA_FORNECEDOR").AsString())},
                            {"conta", conta},
                            {"digito_conta", rtl::Variant(m.FieldByName("DIGITO_CONTA_FORNECEDOR").AsString())},
                            {"fornecedor", fornecedor}});
    if (!gravou) return;
    vcl::MessageDlg("Dados atualizados!", vcl::mtWarning, {vcl::mbOK});
}

// ---- payee field defaults
// -----------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::DedureDBDateTimeEdit4Exit(rtl::TObject*) {
    db::TQuery& m = *MainTable;
    const std::string tipo = m.FieldByName("CAMPO_LIVRE").AsString();
    if (tipo != "C" && tipo != "D") Escreve(m, "CAMPO_LIVRE", rtl::Variant(std::string("C")));
    Foca(DedureRadioGroup2);
}

// A payee named on the modality without a person type is taken for a
// natural person.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit32Exit(rtl::TObject*) {
    db::TQuery& m = *MainTable;
    if (!m.FieldByName("RAZAO_SOCIAL_FAVORECIDO").AsString().empty()) PessoaFisicaSemTipo(m);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit4Exit(rtl::TObject* Sender) { DBEdit32Exit(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::EdtSicrediFavorecidoExit(rtl::TObject* Sender) { DBEdit32Exit(Sender); }

// HSBC: a payee's tax number without a service type pays a supplier
// ("Pagamento de Fornecedores").
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit5Exit(rtl::TObject*) {
    db::TQuery& m = *MainTable;
    if (m.FieldByName("FINALIDADE_DOC").IsNull()) Escreve(m, "FINALIDADE_DOC", rtl::Variant(20));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaFornecedor() {
    using vcl::Make;
    // The payee boxes of the older Bradesco and HSBC tabs, where their tabs
    // leave room beside the bank fields.
    db::TDataSource* ds = F_Titulo_Pagar_Detalhe ? F_Titulo_Pagar_Detalhe->DS_Titulo_Modalidade : nullptr;
    auto caixa = [&](vcl::TWinControl* pai, const char* nome, const char* campo, const char* rotulo, int x, int y, int w) {
        Make<vcl::TLabel>(this, pai, std::string("lbl_") + nome).Caption(rotulo).Pos(x, y);
        vcl::TDBEdit* e = Make<vcl::TDBEdit>(this, pai, nome).Bounds(x, y + 16, w, 21).TabStop(true);
        e->SetDataField(campo);
        e->SetDataSource(ds);
        return e;
    };
    DBEdit32 = caixa(TabBradesco, "DBEdit32", "RAZAO_SOCIAL_FAVORECIDO", "Favorecido", 210, 48, 300);
    DBEdit4 = caixa(TabHSBC, "DBEdit4", "RAZAO_SOCIAL_FAVORECIDO", "Favorecido", 410, 48, 200);
    DBEdit5 = caixa(TabHSBC, "DBEdit5", "CNPJ_CPF_FAVORECIDO", "CNPJ/CPF", 620, 48, 150);
    DBEdit32->OnExit = rtl::Bind(this, &TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit32Exit);
    DBEdit4->OnExit = rtl::Bind(this, &TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit4Exit);
    DBEdit5->OnExit = rtl::Bind(this, &TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit5Exit);
    // The payee-name boxes of the tabs that carry one, under their own names.
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    for (auto [membro, aba, nome, saida] :
         {std::tuple{&edtSofisaFavorecido, tabSofisa, "edtSofisaFavorecido", &Self::DBEdit32Exit},
          std::tuple{&edtBanrisulFavorecido, tabBanrisul, "edtBanrisulFavorecido", &Self::DBEdit32Exit},
          std::tuple{&edtSafraFavorecido, tabSafra, "edtSafraFavorecido", &Self::DBEdit32Exit},
          std::tuple{&EdtSicrediFavorecido, TabSicredi, "EdtSicrediFavorecido", &Self::EdtSicrediFavorecidoExit}}) {
        *membro = dynamic_cast<vcl::TDBEdit*>(FindComponent("edtRazaoFavorecido" + aba->Name()));
        if (!*membro) continue;
        (*membro)->SetName(nome);
        (*membro)->OnExit = rtl::Bind(this, saida);
    }
    B_AtualizaCadForn->OnClick = rtl::Bind(this, &TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick);
    DedureDBDateTimeEdit4->OnExit = rtl::Bind(this, &TF_Titulo_Pagar_Detalhe_Modalidade::DedureDBDateTimeEdit4Exit);
    DBEdit184->OnExit = rtl::Bind(this, &TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit184Exit);
    DBEdit210->OnExit = rtl::Bind(this, &TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit210Exit);
}

// The value boxes of the Bradesco CNAB 240 and SICOOB slip-field grids
// write the row back as the other banks' boxes do.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit184Exit(rtl::TObject*) { SetaValorCampoBoleto(false); }
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit210Exit(rtl::TObject*) { SetaValorCampoBoleto(false); }
