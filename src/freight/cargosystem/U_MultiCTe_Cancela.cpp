// Withdrawing a load from the cargo system: the reason, the request and the
// cancellation's details read back onto the load row.
#include <exception>
#include <memory>
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/TamanhoColuna.h"
#include "freight/cargosystem/Cargas.h"
#include "freight/cargosystem/Contracts.h"
#include "freight/cargosystem/Envelopes.h"
#include "freight/cargosystem/U_MultiCTe.h"
#include "freight/cargosystem/U_MultiCTeMotivoCancelamento.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Forms.h"

namespace {

// The cargo system holds the clerk's whole reason and its own texts at any
// length; the load row keeps each cut to its column, so that the
// cancellation's situation is stored whatever their length.
void GravaTexto(db::TDataSet& q, const char* campo, const std::string& texto) {
    db::TField& f = q.FieldByName(campo);
    f.SetAsString(foundation_detail::CabeNoCampo(f, texto));
}

}  // namespace

void TF_MultiCTe::btnCancelaNFeClick(rtl::TObject*) {
    if (!btnCancelaNFe->Enabled()) return;
    const int protocolo = Inteiro(Q_Romaneio, "protocolo_integracao");
    std::unique_ptr<TF_MultiCTeMotivoCancelamento> dialogo(vcl::CreateForm<TF_MultiCTeMotivoCancelamento>(this));
    dialogo->ShowModal();
    if (dialogo->Confirmado) {
        try {
            SolicitaCancelamentoCarga(protocolo, dialogo->Motivo, U_KORVA::RetornaUsuario());
        } catch (const std::exception& e) {
            exibirLog(" ");
            exibirLog(std::string("Erro no cancelamento da Carga. (") + "\r\n" + e.what() + "\r\n" + ")", kCorErro);
        }
    }
    try {
        AtualizaSituacaoCarga(protocolo);
    } catch (...) {
        // No load row to ask about: the screen shows what it has.
    }
    B_LocalizaClick(nullptr);
}

std::string TF_MultiCTe::IdentificadorCarga(const std::string& Operacao, int protocolo) const {
    return Operacao + ": Romaneio(" + rtl::FloatToStr(FSequencialRomaneio) + ") Protocolo Integracao (" +
           std::to_string(protocolo) + ")";
}

void TF_MultiCTe::Aceita(const std::string& Recurso, const std::string& Chave, int Codigo, const std::string& Mensagem,
                         const std::string& Identificador, bool TrocaVazia) {
    GravaLogIntegracao(Recurso, Chave, FXMLResponse, RequisicaoParaLog(), false,
                       MensagemRetorno(Codigo, Mensagem, TrocaVazia), Identificador);
}

void TF_MultiCTe::SolicitaCancelamentoCarga(int protocolo, const std::string& motivo, const std::string& usuario) {
    static const std::string op = "SolicitarCancelamentoDaCarga";
    exibirLog("Iniciando o Cancelamento da Carga.");
    auto servico = cargosystem::GetICargas(false, EnderecoServico(0), CriaHTTPRIO());
    auto r = servico->SolicitarCancelamentoDaCarga(protocolo, motivo, usuario);
    const std::string chave = rtl::FloatToStr(FSequencialRomaneio);
    const int codigo = r->CodigoMensagem();
    if (!CodigoAceito(op, codigo)) Recusa(op, chave, codigo, r->Mensagem(), IdentificadorCarga(op, protocolo));
    Aceita(op, chave, codigo, r->Mensagem(), IdentificadorCarga(op, protocolo));
    exibirLog("Cancelamento de Carga realizada com sucesso!", kCorSucesso);
    exibirLog(" ");
    ReabreRomaneioMultiCTe();
    Q_RomaneioMultiCTe->Edit();
    Q_RomaneioMultiCTe->FieldByName("SITUACAO_CANCELAMENTO").SetAsString("E");
    Q_RomaneioMultiCTe->Post();
    ConsultaCancelamentoCarga(protocolo);
}

std::string TF_MultiCTe::LetraCancelamento(const std::string& SituacaoCancelamento) {
    if (SituacaoCancelamento == "Cancelada") return "C";
    if (SituacaoCancelamento == "CancelamentoRejeitado") return "R";
    return "E";  // in cancellation or awaiting approval: the resolve reads again
}

void TF_MultiCTe::ConsultaCancelamentoCarga(int protocolo) {
    static const std::string op = "ConsultarDetalhesCancelamentoDaCarga";
    exibirLog("Iniciando a Consulta do Cancelamento da Carga.");
    auto servico = cargosystem::GetICargas(false, EnderecoServico(0), CriaHTTPRIO());
    auto r = servico->ConsultarDetalhesCancelamentoDaCarga(protocolo);
    const std::string chave = rtl::FloatToStr(FSequencialRomaneio);
    const int codigo = r->CodigoMensagem();
    if (!CodigoAceito(op, codigo)) Recusa(op, chave, codigo, r->Mensagem(), IdentificadorCarga(op, protocolo));
    Aceita(op, chave, codigo, r->Mensagem(), IdentificadorCarga(op, protocolo));
    exibirLog("Consulta do Cancelamento de Carga realizada com sucesso!", kCorSucesso);
    exibirLog(" ");
    const cargosystem::CargaCancelamento* d = r->Objeto();
    if (!d) throw rtl::Exception("Detalhes do cancelamento não informados pelo MultiCTe.");
    // The date is read before anything is stored: a text the workstation
    // cannot read leaves the row as it was. A request still pending or
    // rejected comes without a date; its situation and the rejection's
    // reason are stored all the same, with the date left empty.
    rtl::TDateTime data = 0;
    const bool temData = !d->DataCancelamento().empty();
    if (temData && !rtl::TryStrToDateTime(d->DataCancelamento(), data))
        throw rtl::Exception("'" + d->DataCancelamento() + "' is not a valid date and time");
    const std::string letra = LetraCancelamento(net::EnumName(d->SituacaoCancelamento()));
    ReabreRomaneioMultiCTe();
    Q_RomaneioMultiCTe->Edit();
    if (temData) Q_RomaneioMultiCTe->FieldByName("DATA_CANCELAMENTO").SetAsDateTime(data);
    else Q_RomaneioMultiCTe->FieldByName("DATA_CANCELAMENTO").Clear();
    GravaTexto(*Q_RomaneioMultiCTe, "USUARIO_CANCELAMENTO", d->UsuarioERP());
    GravaTexto(*Q_RomaneioMultiCTe, "MOTIVO_CANCELAMENTO", d->MotivoCancelamento());
    Q_RomaneioMultiCTe->FieldByName("SITUACAO_CANCELAMENTO").SetAsString(letra);
    if (letra == "R")
        GravaTexto(*Q_RomaneioMultiCTe, "MOTIVO_REJEICAO_CANCELAMENTO", d->MotivoRejeicaoCancelamento());
    else
        Q_RomaneioMultiCTe->FieldByName("MOTIVO_REJEICAO_CANCELAMENTO").Clear();
    Q_RomaneioMultiCTe->Post();
}
