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

bool ManifestacaoRegistrada(const std::string& situacao) { return situacao == "135" || situacao == "573"; }

void ConfirmaOperacao(int codigoEmpresa, const std::string& chave, const std::string& justificativa,
                      const std::string& prefixo) {
    using foundation_detail::Consulta;
    Consulta h;
    // The event column mixes codes ("1", "CO", "CC"): compared as text, a
    // letter code of another key cannot stop the look-up with an invalid number.
    // "CO" is a confirmation recorded by other means: the service holds it too.
    h.Linha("select historico_manifesto.* from korva_nfe.historico_manifesto ")
        .Linha(" where evento in ('1', 'CO')")
        .Linha(" and chave_acesso = :chave");
    h.ParamByName("chave").SetAsString(chave);
    h.Open();
    if (!h.Eof()) return;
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
        1, chave, cnpj, justificativa, edoc::DataHoraNoFuso(d.FieldByName("data_hora_evento").AsString(), fuso), 1, fuso,
        "91");
    const U_KORVA::TRetornoManager r = Aberturas::Abre<Aberturas::lerRetornoCancelamento>(resposta);
    if (!ManifestacaoRegistrada(r.situacao)) {
        vcl::MessageDlg(prefixo + "Chave de Acesso " + chave + " não pode ser manifestada pelo seguinte motivo: " +
                            r.descricaoSituacao + "!",
                        vcl::mtError, {vcl::mbOK});
        rtl::Abort();
    }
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
