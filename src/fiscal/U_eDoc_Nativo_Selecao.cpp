// The checks every operation of the native manager runs on its selection
// before it starts, and the observation dialog.
#include "billing/edoc/U_eDocObservacao.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "fiscal/U_eDoc_Comum.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

namespace U_eDoc_Nativo {
std::string vExisteNotaSaidaSelecionada = "0";
}

namespace {

constexpr const char* kSelecioneNota = "Atenção! Selecione uma nota para prosseguir! ";
constexpr const char* kSelecioneCTe = "Atenção! Selecione uma CTe para prosseguir! ";

using U_eDoc_Comum::Recusa;

std::string Situacao(db::TQuery& q) { return q.FieldByName("SITUACAO").AsString(); }

bool NemAutorizadaNemCancelada(db::TQuery& q) {
    const std::string s = rtl::Copy(Situacao(q), 1, 1);
    return s != "A" && s != "C";
}

}  // namespace

void TF_eDoc_Nativo::verificaSelecaoExportaXml(db::TQuery& q) {
    VerificaSituacoes(q, NemAutorizadaNemCancelada, "A(s) nota(s) ",
                      " selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de notas fiscais "
                      "Autorizadas ou Canceladas! ",
                      kSelecioneNota);
}

void TF_eDoc_Nativo::verificaSelecaoExportaXMLCTe(db::TQuery& q) {
    VerificaSituacoes(q, NemAutorizadaNemCancelada, "A(s) CTe(s) ",
                      " selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de CTes "
                      "Autorizadas ou Canceladas! ",
                      kSelecioneCTe);
}

void TF_eDoc_Nativo::verificaSelecaoReenviarEmail(db::TQuery& q, bool pEnviandoAposAutorizacao) {
    if (pEnviandoAposAutorizacao) return;
    VerificaSituacoes(q, NemAutorizadaNemCancelada, "Para a(s) nota(s) ",
                      " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de notas "
                      "fiscais Autorizadas ou Canceladas! ",
                      kSelecioneNota);
}

void TF_eDoc_Nativo::verificaSelecaoReenviarEmailCTe(db::TQuery& q, bool pEnviandoAposAutorizacao) {
    if (pEnviandoAposAutorizacao) return;
    VerificaSituacoes(q, NemAutorizadaNemCancelada, "Para a(s) cte(s) ",
                      " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de CTes "
                      "Autorizadas ou Canceladas! ",
                      kSelecioneCTe);
}

void TF_eDoc_Nativo::verificaSelecaoCancelamento(db::TQuery& q) {
    U_eDoc_Nativo::vExisteNotaSaidaSelecionada = "0";
    TFormaEmissao forma;
    retornarFormaEmissao(forma);
    verificaSelecaoCancelamentoNotas(q, forma.codigo, [](db::TQuery& r) {
        if (r.FieldByName("TIPO_DOCUMENTO").AsString() == "1") U_eDoc_Nativo::vExisteNotaSaidaSelecionada = "1";
    });
}

void TF_eDoc_Nativo::verificaSelecaoCancelamentoCTe(db::TQuery& q) {
    U_eDoc_Nativo::vExisteNotaSaidaSelecionada = "0";
    TFormaEmissao forma;
    retornarFormaEmissao(forma);
    verificaSelecaoCancelamentoCTes(q, forma.codigo);
}

void TF_eDoc_Nativo::verificaSelecaoObservacoes(db::TQuery& q) {
    int total = 0, naoDigitacao = 0, canceladas = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        ++total;
        if (Situacao(q) != "D") ++naoDigitacao;
        if (Situacao(q) == "C") ++canceladas;
    }
    q.First();
    if (total == 0) Recusa("Selecione uma nota para prosseguir!");
    if (naoDigitacao > 0 && canceladas == 0)
        Recusa("Somente é permitido alterar observações de notas fiscais em digitaçao!");
}

bool TF_eDoc_Nativo::verificaSelecaoEnvio(const std::string& operacao) {
    TFormaEmissao forma;
    retornarFormaEmissao(forma);
    return verificaSelecaoEnvioNFe(operacao, forma.codigo, retornarMotivoContingencia());
}

void TF_eDoc_Nativo::observacoes(rtl::TObject*) {
    db::TQuery* selecao = selecionarNFe();
    verificaSelecaoObservacoes(*selecao);
    abrirObservacoes(selecao->FieldByName("ID_NOTA_FISCAL").AsFloat(), "ID_NOTA_FISCAL");
    mostrarDialogoObservacoes(selecao->FieldByName("SITUACAO").AsString(), "ns");
}
