// The import tab's recipient manifest: the events of up to 50 checked
// documents sent to the tax service (NF-e awareness, confirmation,
// unawareness, not performed; CT-e disagreement) and each accepted one
// recorded in the manifest history.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/Components.h"
#include "edoc/Events.h"
#include "foundation/Aberturas.h"
#include "foundation/U_ControleTipoDocumento_Componentes.h"
#include "foundation/U_KORVA.h"
#include "foundation/aberturas/Edoc.h"
#include "foundation/detail/Consulta.h"
#include "foundation/detail/Pesquisa.h"
#include "inbound/xmlimport/ConfirmacaoOperacao.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "inbound/xmlimport/detail/Workspace.h"
#include "inbound/xmlimport/U_Notas_Destinadas_Mde.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace {

using inbound_detail::kLogAzul;
using inbound_detail::kLogVerde;
using inbound_detail::kLogVermelho;

// The event list's entries as the dialog offers them.
enum Entrada { kCiencia, kConfirmacao, kDesconhecimento, kNaoRealizada, kDesacordo, kCancelamentoDesacordo };

// The state's time-zone offset ("" without a row).
std::string FusoHorario(const std::string& uf) {
    foundation_detail::Consulta q;
    q.Linha("select fuso_horario from korva_mat.estado where uf = :pUF");
    q.ParamByName("PUF").SetAsString(uf);
    q.Open();
    return q.IsEmpty() ? std::string() : q.FieldByName("FUSO_HORARIO").AsString();
}

// The session's current date as the wall time of the state's offset that
// goes with it in the event.
std::string DataHoraEvento(const std::string& fuso) {
    foundation_detail::Consulta q;
    q.Linha("select to_char(current_date, 'RRRR-MM-DD')||'T'||to_char(current_date, 'HH24:MI:SS') as "
            "data_hora_evento from dual");
    q.Open();
    return edoc::DataHoraNoFuso(q.FieldByName("DATA_HORA_EVENTO").AsString(), fuso);
}

void GravaHistorico(const std::string& chave, const std::string& evento, const std::string& retorno) {
    foundation_detail::Consulta q;
    q.Linha("begin")
        .Linha("  insert into korva_nfe.historico_manifesto")
        .Linha("    (chave_acesso, data_evento, evento, justificativa, usuario, webservice_retorno)")
        .Linha("  values")
        .Linha("    (:pv_chave, sysdate, :pv_manifesto_tipo, null, user, :vv_webservice_retorno);")
        .Linha("end;");
    q.ParamByName("PV_CHAVE").SetAsString(chave);
    q.ParamByName("PV_MANIFESTO_TIPO").SetAsString(evento);
    q.ParamByName("VV_WEBSERVICE_RETORNO").DataType = db::ftMemo;
    q.ParamByName("VV_WEBSERVICE_RETORNO").SetAsString(retorno);
    q.ExecSQL();
}

}  // namespace

void TF_Nota_Entrada_Novo::b_mdeClick(rtl::TObject*) {
    if (!Q_ImportaXML->Active() || Q_ImportaXML->IsEmpty()) return;
    if (contaSelecionadas() == 0) {
        adicionaResultado("Nenhuma nota foi selecionada para Manifestar!", kLogVermelho, {});
        return;
    }
    configuraServidorXML();
    auto* dialogo = new TF_Notas_Destinadas_Mde(this);
    dialogo->AfterConstruction();
    NotasDestinadasMde = dialogo;
    struct Libera {
        TF_Notas_Destinadas_Mde*& dialogo;
        ~Libera() {
            rtl::TComponent* d = dialogo;
            dialogo = nullptr;
            d->Free();
        }
    } libera{NotasDestinadasMde};
    dialogo->edFuso->SetText(Q_ParametrosEDoc->FieldByName("FUSO_HORARIO").AsString());
    dialogo->Memo1->Lines.Clear();

    const int check = view_ImportacaoXmlCheck->Index();
    const int colEspecie = view_ImportacaoXml->GetColumnByFieldName("ESPECIE")->Index();
    const int colChave = view_ImportacaoXml->GetColumnByFieldName("CHAVE")->Index();
    const int colDescricao = view_ImportacaoXmlMdeDescricao->Index();
    auto& dc = view_ImportacaoXml->DataController;
    auto texto = [&](int registro, int coluna) {
        const rtl::Variant v = dc.Values(registro, coluna);
        return v.IsNullOrEmpty() ? std::string() : v.AsString();
    };
    int quantidade = 0;
    std::string especie, referencia;
    bool misturada = false;
    for (int r : inbound_detail::RegistrosMarcados(*view_ImportacaoXml, check, nullptr)) {
        ++quantidade;
        especie = rtl::UpperCase(texto(r, colEspecie));
        dialogo->Memo1->Lines.Add(texto(r, colChave));
        if (especie != "CTE") continue;
        const std::string descricao = rtl::UpperCase(texto(r, colDescricao));
        if (referencia.empty()) {
            referencia = descricao;
        } else if (descricao != referencia && (descricao == "DESACORDO" || referencia == "DESACORDO")) {
            misturada = true;
        }
    }
    redtResultado->Lines.Clear();
    if (quantidade == 0 || quantidade > 50) {
        adicionaResultado("Selecione no mímino 1 chave e no máximo 50 chaves.", kLogVermelho, {});
        return;
    }
    vcl::TComboBox* eventos = dialogo->ComboBox1;
    if (especie != "CTE") {
        eventos->Items.Delete(kCancelamentoDesacordo);
        eventos->Items.Delete(kDesacordo);
        eventos->SetItemIndex(kCiencia);
        eventos->SetEnabled(true);
    } else {
        if (misturada) {
            adicionaResultado("As chaves selecionadas estão com situação MDe Diferentes. Por favor verifique!",
                              kLogVermelho, {});
            return;
        }
        eventos->SetItemIndex(referencia == "DESACORDO" ? kCancelamentoDesacordo : kDesacordo);
        eventos->SetEnabled(false);
    }
    if (dialogo->ShowModal() == vcl::mrOk) enviaManifesto(especie);
}

void TF_Nota_Entrada_Novo::enviaManifesto(const std::string& especie) {
    TF_Notas_Destinadas_Mde& d = *NotasDestinadasMde;
    foundation_detail::CursorAmpulheta ampulheta;
    redtResultado->Lines.Clear();
    const int linhas = d.Memo1->Lines.Count();
    ProgressBar1->Max = linhas - 1;
    ProgressBar1->SetVisible(true);
    struct Esconde {
        vcl::TProgressBar* barra;
        ~Esconde() { barra->SetVisible(false); }
    } esconde{ProgressBar1};
    const int entrada = d.ComboBox1->ItemIndex();
    const int empresa = int(EmpresaCombo());
    for (int i = 0; i < linhas; ++i) {
        const std::string chave = rtl::Trim(d.Memo1->Lines[i]);
        if (chave.empty()) continue;
        ProgressBar1->SetPosition(i);
        // "Cancelamento Desacordo" sends nothing and records nothing.
        if (entrada == kCancelamentoDesacordo) continue;
        const char* codigos[] = {"2", "1", "3", "4"};
        U_KORVA::TRetornoManager retorno;
        std::string evento, resposta;
        bool aceito = false;
        if (especie == "NFE") {
            if (entrada < kCiencia || entrada > kNaoRealizada) continue;
            evento = codigos[entrada];
            const std::string justificativa =
                entrada == kDesconhecimento || entrada == kNaoRealizada ? d.Memo2->Text() : std::string();
            adicionaResultado("Chave: " + chave, vcl::clBlack, {});
            const xmlimport_detail::Manifestacao manifestacao = xmlimport_detail::ProximaManifestacao(chave, evento);
            if (manifestacao.sequencia == 0) {
                adicionaResultado("Manifesto da Chave " + chave + " - " + xmlimport_detail::kManifestacaoEsgotada + "!",
                                  kLogVermelho, {});
                continue;
            }
            adicionaResultado("Enviando MDe a Sefaz...", kLogAzul, {});
            auto nfe = U_ControleTipoDocumento::criarComponenteNFe(empresa);
            const std::string fuso = FusoHorario(nfe->UF);
            resposta = nfe->EnviarManifestacaoDestinatario(std::stoi(evento), chave, nfe->CNPJ, justificativa,
                                                           DataHoraEvento(fuso), manifestacao.sequencia, fuso, "91");
            retorno = Aberturas::Abre<Aberturas::lerRetornoCancelamento>(resposta);
            aceito = manifestacao.Registrada(retorno.situacao);
        } else if (entrada == kDesacordo) {
            evento = "X";
            auto cte = U_ControleTipoDocumento::criarComponenteCTe(empresa);
            const std::string fuso = FusoHorario(cte->UF);
            resposta = cte->EnviarDesacordo(chave, DataHoraEvento(fuso) + fuso, d.Memo2->Text(), "01");
            retorno = Aberturas::Abre<Aberturas::lerRetornoEventoCTe>(resposta);
            aceito = retorno.situacao == "135" || retorno.situacao == "631";
        } else {
            continue;
        }
        if (aceito) GravaHistorico(chave, evento, resposta);
        adicionaResultado("Manifesto da Chave " + chave + " - " + retorno.descricaoSituacao + "!",
                          aceito ? kLogVerde : kLogVermelho, {});
    }
}
