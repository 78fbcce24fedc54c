// The import tab's two exports: the XML of stored inbound invoices into the
// company's base folder (its dialog), and the DANFE/DACTE of the checked
// queue rows as PDF files.
#include <memory>
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/AccessKey.h"
#include "edoc/Components.h"
#include "foundation/U_ControleTipoDocumento_Componentes.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/xmlimport/U_Nota_Entrada_ExportarXml.h"
#include "inbound/xmlimport/ServidorXML.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "inbound/xmlimport/detail/Workspace.h"
#include "rtl/Classes.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "rtl/Zip.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace {

// The list of keys the export reads its stored XML by.
constexpr int kListaChaves = 25;

}  // namespace

void TF_Nota_Entrada_Novo::btnExportarXMLClick(rtl::TObject*) {
    TF_Nota_Entrada_ExportarXml*& dialogo = F_Nota_Entrada_ExportarXml;
    dialogo = vcl::CreateForm<TF_Nota_Entrada_ExportarXml>(this, dialogo);
    struct Libera {
        TF_Nota_Entrada_ExportarXml*& d;
        ~Libera() {
            if (d) d->Free();
            d = nullptr;
        }
    } libera{dialogo};
    dialogo->Origem = this;
    const rtl::TDateTime hoje = int(U_KORVA::RetornaDataServidor());
    dialogo->DataInicialEd->SetDate(hoje);
    dialogo->DataFinalEd->SetDate(hoje);
    if (!Q_ConfigKorva->Active()) Q_ConfigKorva->Open();
    dialogo->Q_Nota_Entrada->AfterOpen = [this](db::TDataSet& d) {
        inbound_detail::FormataLista(d, Q_ConfigKorva->FieldByName("CODIGO_PAIS_EMPRESA").AsInteger() == 5860,
                                     Q_NotaEntradaParametro->Active()
                                         ? Q_NotaEntradaParametro->FieldByName("MASCARA_NUMERO_DOCUMENTO").AsString()
                                         : std::string());
    };
    dialogo->AtualizaDados();
    const std::pair<vcl::TLabel*, vcl::TCheckBox*> legendas[] = {
        {dialogo->lbLegendaAbertas, CkbAbertas},         {dialogo->lbLegendaAdvertencias, CkbAdvertencia},
        {dialogo->lbLegendaDivergentes, CkbDivergentes}, {dialogo->lbLegendaCanceladas, CkbCanceladas},
        {dialogo->lbLegendaDenegadas, CkbDenegadas},     {dialogo->lbLegendaFechadas, CkbFechadas},
    };
    for (const auto& [rotulo, caixa] : legendas) rotulo->Font.Color = caixa->Font.Color;
    dialogo->ShowModal();
}

void TF_Nota_Entrada_Novo::btnArquivoRTMClick(rtl::TObject*) { ExportaDanfeDacte(); }

void TF_Nota_Entrada_Novo::ExportaDanfeDacte() {
    const int autorizadas = contaSelecionadasAutorizadas();
    if (autorizadas == 0) {
        adicionaResultado("Nenhuma nota foi selecionada para gerar a entrada!", inbound_detail::kLogVermelho, {});
        throw rtl::EAbort();
    }
    U_KORVA::LimpaClausulaIn(kListaChaves);
    struct LimpaLista {
        ~LimpaLista() {
            try {
                U_KORVA::LimpaClausulaIn(kListaChaves);
            } catch (...) {
            }
        }
    } limpa;
    const int check = view_ImportacaoXmlCheck->Index();
    const int colChave = view_ImportacaoXml->GetColumnByFieldName("CHAVE")->Index();
    auto& dc = view_ImportacaoXml->DataController;
    for (int r : inbound_detail::RegistrosMarcados(*view_ImportacaoXml, check, nullptr))
        U_KORVA::InsereClausulaIn(kListaChaves, dc.Values(r, colChave));
    siSelecionaPasta->RootDirectory = "";
    if (!siSelecionaPasta->Execute()) return;
    const std::string pasta = rtl::IncludeTrailingPathDelimiter(siSelecionaPasta->Directory);

    const int empresa = int(EmpresaCombo());
    std::unique_ptr<edoc::TspdNFe> nfe = U_ControleTipoDocumento::criarComponenteNFe(empresa);
    std::unique_ptr<edoc::TspdCTe> cte = U_ControleTipoDocumento::criarComponenteCTe(empresa);
    nfe->DanfeSettings.LogotipoEmitente.clear();
    cte->DacteSettings.LogotipoEmitente.clear();
    Q_ParametrosNFe->Close();
    Q_ParametrosNFe->ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    Q_ParametrosNFe->Open();
    std::string modelo = Q_ParametrosNFe->IsEmpty() ? std::string() : Q_ParametrosNFe->FieldByName("ARQUIVO_RTM").AsString();
    // Without a templates folder the component itself names what is missing.
    if ((Q_ParametrosNFe->IsEmpty() || Q_ParametrosNFe->FieldByName("ARQUIVO_RTM").IsNull()) &&
        !nfe->DiretorioTemplates.empty())
        modelo = rtl::IncludeTrailingPathDelimiter(nfe->DiretorioTemplates) + "Danfe" + rtl::PathDelim + "retrato.rtm";

    const bool varios = autorizadas > 1;
    std::unique_ptr<rtl::TZipWriter> zip;
    if (varios) zip = std::make_unique<rtl::TZipWriter>(pasta + "ArquivosCompactados - " + ".zip");
    rtl::TStringList arquivos;
    // The DANFE named by their keys wait for the zip in this process's own folder.
    const std::string temporaria = rtl::PrivateTempDir();

    foundation_detail::Consulta q;
    q.Linha("SELECT xmlnfe.arquivo_xml, xmlnfe.chave, xmlnfe.tipo_consulta")
        .Linha("  FROM korva_fis.mde_xmlnfe xmlnfe")
        .Linha("  WHERE xmlnfe.chave IN (SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 25) ");
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const std::string chave = q.FieldByName("CHAVE").AsString();
        const std::string tipo = q.FieldByName("TIPO_CONSULTA").AsString();
        // Only an access key names a file.
        if (!edoc::ChaveDeAcesso(chave)) {
            adicionaResultado("Chave de acesso inválida ignorada: " + chave, inbound_detail::kLogVermelho, {});
            continue;
        }
        if (tipo != "NFE" && tipo != "CTE") continue;  // no other kind has a printed form here
        const std::string pdf = (varios ? temporaria : pasta) + chave + "-" + tipo + ".pdf";
        try {
            const std::string xml = q.FieldByName("ARQUIVO_XML").AsString();
            if (tipo == "NFE")
                nfe->ExportarDanfe("1", xml, false, pdf, 1, modelo);
            else
                cte->ExportarDACTEParaPDF(xml, "", pdf, 1);
            if (varios) {
                zip->AddFile(pdf, chave + "-" + tipo + ".pdf");
            } else {
                arquivos.Add(pdf);
                const std::string nome = "Danfe" + rtl::FormatDateTime("ddmmyyyyhhnnss", rtl::Now()) + ".pdf";
                U_KORVA::AbreArquivo(U_KORVA::MesclaPDFs(arquivos, nome));
            }
        } catch (const std::exception& e) {
            throw rtl::Exception(std::string(" Falha ao obter a DANFE/DACTE da NFe/CTe!\r") + e.what());
        }
    }
    if (varios) {
        zip->Close();
        vcl::MessageDlg("Danfe/Dactes(s) exportado(s) com sucesso!", vcl::mtInformation, {vcl::mbOK}, 0);
    }
}
