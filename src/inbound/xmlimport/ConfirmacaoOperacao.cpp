#include "inbound/xmlimport/ConfirmacaoOperacao.h"

#include "db/Fields.h"
#include "db/Params.h"
#include "edoc/Components.h"
#include "edoc/Events.h"
#include "foundation/Aberturas.h"
#include "foundation/U_ControleTipoDocumento_Componentes.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/aberturas/Edoc.h"
#include "foundation/detail/Consulta.h"
#include "rtl/Exception.h"
#include "vcl/Dialogs.h"

namespace xmlimport_detail {

namespace {

// The letter code of the same event recorded by other means.
std::string CodigoLetras(const std::string& evento) {
    if (evento == "1") return "CO";
    if (evento == "2") return "CC";
    if (evento == "3") return "DO";
    if (evento == "4") return "OR";
    return evento;
}

constexpr int kOcorrenciasConclusivas = 2;

}  // namespace

const char* const kManifestacaoEsgotada = "Evento já registrado 2 vezes para esta chave, o máximo permitido";

bool Manifestacao::Registrada(const std::string& situacao) const {
    return situacao == "135" || (situacao == "573" && sequencia > registradas);
}

Manifestacao ProximaManifestacao(const std::string& chave, const std::string& evento) {
    using foundation_detail::Consulta;
    Consulta q;
    // The event column mixes codes ("1", "CO", "CC"): compared as text, a
    // letter code cannot stop the look-up with an invalid number.
    q.Linha("select count(*) quantidade from korva_nfe.historico_manifesto")
        .Linha(" where chave_acesso = :chave and evento in (:codigo, :letras)");
    q.ParamByName("chave").SetAsString(chave);
    q.ParamByName("codigo").SetAsString(evento);
    q.ParamByName("letras").SetAsString(CodigoLetras(evento));
    q.Open();
    Manifestacao m;
    m.registradas = int(q.FieldByName("quantidade").AsInteger());
    if (evento == "2") m.sequencia = 1;
    else if (m.registradas < kOcorrenciasConclusivas) m.sequencia = m.registradas + 1;
    return m;
}

void ConfirmaOperacao(int codigoEmpresa, const std::string& chave, const std::string& justificativa,
                      const std::string& prefixo) {
    using foundation_detail::Consulta;
    Consulta h;
    // Only the key's latest conclusive event counts at the service: a
    // confirmation followed by an unawareness is no confirmation any more.
    h.Linha("select evento from korva_nfe.historico_manifesto")
        .Linha(" where chave_acesso = :chave and evento in ('1', 'CO', '3', 'DO', '4', 'OR')")
        .Linha(" order by id_historico_manifesto desc");
    h.ParamByName("chave").SetAsString(chave);
    h.Open();
    const std::string ultimo = h.Eof() ? std::string() : h.FieldByName("evento").AsString();
    if (ultimo == "1" || ultimo == "CO") return;
    auto recusa = [&](const std::string& motivo) {
        vcl::MessageDlg(prefixo + "Chave de Acesso " + chave + " não pode ser manifestada pelo seguinte motivo: " +
                            motivo + "!",
                        vcl::mtError, {vcl::mbOK});
        rtl::Abort();
    };
    // Both occurrences used: the service takes no third one, and the note
    // closes all the same (the manifest is the recipient's word, not a
    // condition of the closing).
    const Manifestacao m = ProximaManifestacao(chave, "1");
    if (m.sequencia == 0) return;
    Consulta d;
    d.Linha("select to_char(current_date, 'RRRR-MM-DD')||'T'||to_char(current_date, 'HH24:MI:SS') as "
            "data_hora_evento from dual");
    d.Open();
    auto c = U_ControleTipoDocumento::criarComponenteNFe(codigoEmpresa);
    // The event carries the company's tax number as digits only.
    // The invoice's own company: the workspace's company box may show another one or "<Todas>".
    const std::string cnpj = U_Geral::SomenteNumeros(rtl::VarToStr(
        U_KORVA::RetornaCampo("KORVA_FIS.EMPRESA", "CGC", "CODIGO_EMPRESA", "", rtl::Variant(codigoEmpresa))));
    // The session's current date as the wall time of the state's offset.
    const std::string fuso = Aberturas::Abre<Aberturas::retornaFusoHorario>(c->UF);
    const std::string resposta = c->EnviarManifestacaoDestinatario(
        1, chave, cnpj, justificativa, edoc::DataHoraNoFuso(d.FieldByName("data_hora_evento").AsString(), fuso),
        m.sequencia, fuso, "91");
    const U_KORVA::TRetornoManager r = Aberturas::Abre<Aberturas::lerRetornoCancelamento>(resposta);
    if (!m.Registrada(r.situacao)) recusa(r.descricaoSituacao);
    Consulta g;
    g.Linha("begin")
        .Linha("  insert into korva_nfe.historico_manifesto (chave_acesso, data_evento, evento, justificativa,"
               " usuario, webservice_retorno)")
        .Linha("  values (:pv_chave, sysdate, :pv_manifesto_tipo, null, user, :vv_webservice_retorno);")
        .Linha("end;");
    g.ParamByName("pv_chave").SetAsString(chave);
    g.ParamByName("pv_manifesto_tipo").SetAsString("1");
    g.ParamByName("vv_webservice_retorno").SetAsString(resposta);
    g.ExecSQL();
}

}  // namespace xmlimport_detail
