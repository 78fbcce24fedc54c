// The modality form's display refresh: the paying bank's display rules,
// then the payer, drawer and payee fields the shown panels carry, taken
// from the title and the company, and emptied where no shown panel carries
// them.
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/detail/Consultas.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"

using namespace payables_detail;

namespace {
bool SemValor(const db::TDataSet& d, const char* c) { return rtl::Trim(d.FieldByName(c).AsString()).empty(); }
}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::PaineisFavorecido(vcl::TControl*& Nome, vcl::TControl*& Dados) const {
    Nome = Dados = nullptr;
    switch (static_cast<int>(Num(MainTable->FieldByName("CODIGO_BANCO_MODALIDADE").Value()))) {
        case 1: Nome = pnlFavorecidoBB, Dados = pnlDadosFavorecidoBB; break;
        case 33: Nome = Dados = pnlFavorecidoSantander; break;
        case 41: Nome = Dados = PnlBanrisulFavorecido; break;
        case 237:
            if (leiaute_pagfor == "CNAB 240")
                Nome = Dados = pnlDadosFavorecidoBradesco;
            else
                Nome = Dados = TabBradesco;
            break;
        case 341: Nome = pnlFavorecidoItau, Dados = pnlDadosFavorecidoItau; break;
        case 356: Nome = pnlFavorecidoReal, Dados = pnlDadosFavorecidoReal; break;
        case 399: Nome = Dados = TabHSBC; break;
        case 409: Nome = pnlFavorecidoUnb, Dados = pnlDadosFavorecidoUnb; break;
        case 422: Nome = Dados = PnlSafraFavorecido; break;
        case 637: Nome = Dados = pnlSofisaFavorecido; break;
        case 745: Nome = pnlFavorecidoCtb, Dados = pnlDadosFavorecidoCtb; break;
        case 756: Nome = Dados = PnlFavorecidoCPF_CNPJSicoob; break;
        default: break;  // Sicredi's payee is never emptied; unknown banks carry no payee panel
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaTelaModalidade() {
    db::TQuery& m = *MainTable;
    ++V_Refrescando;
    const rtl::TFinally fim([this] { --V_Refrescando; });
    // 1
    TabPix->SetTabVisible(false);
    pnlObservacao->SetVisible(false);
    // 2
    const int banco = static_cast<int>(Num(m.FieldByName("CODIGO_BANCO_MODALIDADE").Value()));
    const bool cnab240 = leiaute_pagfor == "CNAB 240";
    switch (banco) {
        case 1: ExibeFormasBB(); break;
        case 33: ExibeFormasSantander(); break;
        case 341: ExibeFormasItau(); break;
        case 356: ExibeFormasReal(); break;
        case 409: ExibeFormasUnibanco(); break;
        case 237:
            if (cnab240)
                ExibeFormasBradescoCNAB240();
            else
                ExibeFormasBradesco();
            break;
        case 41: MostraCamposBanrisul(), LimpaCamposBanrisul(); break;
        case 422: MostraCamposSafra(), LimpaCamposSafra(); break;
        case 637: MostraCamposSofisa(), LimpaCamposSofisa(); break;
        case 745: ExibeFormasCitibank(); break;
        case 756: MostraCamposSicoob(), LimpaCamposSicoob(); break;
        case 748: MostraCamposSicredi(), LimpaCamposSicredi(); break;
        default: break;  // HSBC and unknown banks: party defaults only
    }
    db::TQuery* t = F_Titulo_Pagar ? F_Titulo_Pagar->Q_TituloPagar : nullptr;
    if (!t) return;
    const bool inserindo = m.State() == db::dsInsert;
    // The defaults test each panel's own flag, which a hidden bank tab does
    // not clear: a panel of another bank left visible lets the supplier's
    // name and number in, and steps 8 and 9 take out what this bank does not
    // carry.
    auto algum = [&](std::initializer_list<const vcl::TControl*> cs) {
        for (const vcl::TControl* c : cs)
            if (c->Visible()) return true;
        return false;
    };
    // 3
    if (inserindo && SemValor(m, "RAZAO_SOCIAL_FAVORECIDO") &&
        algum({pnlFavorecidoBradesco, pnlFavorecidoBB, pnlFavorecidoReal, pnlFavorecidoSantander, pnlFavorecidoUnb,
               pnlFavorecidoCtb, TabBradesco, TabBradescoCNAB240, TabHSBC, PnlFavorecidoSicoob}))
        m.FieldByName("RAZAO_SOCIAL_FAVORECIDO").SetValue(t->FieldByName("RAZAO_SOCIAL_FORNECEDOR").Value());
    // 4: the Itaú remittance names the title's local company as payer (only
    // while its tab is up: stored rows of other banks stay as they are).
    if (Exibido(pnlFavorecidoItau)) {
        Q_EmpresaLocal->Close();
        Q_EmpresaLocal->ParamByName("codigo_empresa").SetValue(t->FieldByName("CODIGO_EMPRESA_LOCAL").Value());
        Q_EmpresaLocal->Open();
        if (SemValor(m, "RAZAO_SOCIAL_SACADOR"))
            m.FieldByName("RAZAO_SOCIAL_SACADOR").SetValue(m.FieldByName("RAZAO_SOCIAL_FAVORECIDO").Value());
        if (!Q_EmpresaLocal->IsEmpty() && SemValor(m, "RAZAO_SOCIAL_PAGADOR")) {
            m.FieldByName("RAZAO_SOCIAL_PAGADOR").SetValue(Q_EmpresaLocal->FieldByName("razao_social").Value());
            m.FieldByName("TIPO_PESSOA_PAGADOR").SetValue(Q_EmpresaLocal->FieldByName("tipo_pessoa").Value());
            m.FieldByName("CNPJ_CPF_PAGADOR").SetValue(Q_EmpresaLocal->FieldByName("cgc").Value());
        }
    }
    // 5
    if (inserindo && SemValor(m, "CNPJ_CPF_FAVORECIDO") &&
        algum({TabHSBC, TabBradesco, pnlDadosFavorecidoBB, pnlDadosFavorecidoReal, pnlDadosFavorecidoUnb,
               pnlDadosFavorecidoCtb, pnlFavorecidoSantander, pnlFavorecidoBradesco, PnlFavorecidoSicoob})) {
        m.FieldByName("TIPO_PESSOA_FAVORECIDO").SetValue(t->FieldByName("TIPO_PESSOA_FORNECEDOR").Value());
        m.FieldByName("CNPJ_CPF_FAVORECIDO").SetValue(t->FieldByName("CGC_FORNECEDOR").Value());
    }
    // 6
    if (Exibido(pnlFavorecidoItau) && SemValor(m, "CNPJ_CPF_SACADOR")) {
        m.FieldByName("TIPO_PESSOA_SACADOR").SetValue(m.FieldByName("TIPO_PESSOA_FAVORECIDO").Value());
        m.FieldByName("CNPJ_CPF_SACADOR").SetValue(m.FieldByName("CNPJ_CPF_FAVORECIDO").Value());
    }
    // 7: a favoured party is paid on its own account.
    if (inserindo && Num(t->FieldByName("CODIGO_FAVORECIDO").Value()) != 0) {
        const char* const copia[][2] = {{"TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO_CCE"},
                                        {"CNPJ_CPF_FAVORECIDO", "CGC_FAVORECIDO"},
                                        {"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO_FAVORECIDO_CCE"},
                                        {"CODIGO_AGENCIA_FORNECEDOR", "AGENCIA_FAVORECIDO_CCE"},
                                        {"CONTA_CORRENTE_FORNECEDOR", "CONTA_FAVORECIDO_CCE"},
                                        {"DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_CCE"},
                                        {"DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_FAVORECIDO_CCE"},
                                        {"RAZAO_SOCIAL_FAVORECIDO", "RAZAO_FAVORECIDO"}};
        for (const auto& c : copia) {
            db::TField& destino = m.FieldByName(c[0]);
            const db::TField& origem = t->FieldByName(c[1]);
            if (destino.DataType() == db::ftString && !origem.IsNull())
                destino.SetAsString(origem.AsString());
            else
                destino.SetValue(origem.Value());
        }
    }
    // 8, 9: what no shown panel carries is not sent.
    vcl::TControl *nome = nullptr, *dados = nullptr;
    PaineisFavorecido(nome, dados);
    if (inserindo && nome && !m.FieldByName("RAZAO_SOCIAL_FAVORECIDO").IsNull() && !Exibido(nome))
        m.FieldByName("RAZAO_SOCIAL_FAVORECIDO").Clear();
    if (inserindo && dados && !m.FieldByName("CNPJ_CPF_FAVORECIDO").IsNull() && !Exibido(dados)) {
        m.FieldByName("TIPO_PESSOA_FAVORECIDO").Clear();
        m.FieldByName("CNPJ_CPF_FAVORECIDO").Clear();
    }
}
