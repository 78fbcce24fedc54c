// What both manager screens share of the e-mail, export and printing
// buttons: the selection checks of export, e-mail and observations, the
// observation dialog of an invoice, the received document's stored XML
// saved, the outcome of a print run, the conference preview and the names
// of the merged files, the previews' walks and the fetches from the
// document-manager server.
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_Inutilizacao_eDoc.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "report/Roles.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/cxControls.h"

using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;
using U_eDoc_Comum::kCorSucesso;
using U_eDoc_Comum::Recusa;

namespace {

// Texts shown by several entry points: the empty-selection notice by the previews and the print
// run, the two prompts by the selection checks below. A change to one is seen in all of them.
constexpr const char* kNenhumSelecionadoDoc = "Nenhum Documento Selecionado para ser Impresso!";
constexpr const char* kSelecioneNotaDoc = "Atenção! Selecione uma nota para prosseguir! ";
constexpr const char* kSelecioneCTeDoc = "Atenção! Selecione uma CTe para prosseguir! ";

std::string SituacaoDoc(db::TQuery& q) { return q.FieldByName("SITUACAO").AsString(); }

// True means the row must be refused, which is how the checks hand it to VerificaSituacoes. Only
// the first character of SITUACAO counts, so a longer code starting with A or C passes, while D or
// an empty situation is refused.
bool NemAutorizadaNemCanceladaDoc(db::TQuery& q) {
    const std::string s = rtl::Copy(SituacaoDoc(q), 1, 1);
    return s != "A" && s != "C";
}

void AvisoDoc(const std::string& texto, vcl::TMsgDlgType tipo = vcl::mtWarning) {
    vcl::MessageDlg(texto, tipo, {vcl::mbOK});
}

}  // namespace

// Has to run before exportarDFeRecebido, which uses the query and the save dialog without testing
// them. Each component is created with the form as owner. Both observation buttons share the one
// handler, so the invoice is found from the selection and not from the sender.
void TF_eDoc_Base::CriaComponentesExportacao() {
    Q_XMLMDeExportados = vcl::Make<db::TQuery>(this, "Q_XMLMDeExportados").Get();
    Q_XMLMDeExportados->SetDatabaseName("Data_Base");
    // A row whose ARQUIVO_XML is null is filtered out here, so a received document known without
    // its XML looks the same to exportarDFeRecebido as one with no row: the query is empty and
    // nothing is saved.
    for (const char* l : {"SELECT CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML FROM KORVA_FIS.MDE_XMLNFE",
                          " WHERE CHAVE = :chave AND ARQUIVO_XML IS NOT NULL"})
        Q_XMLMDeExportados->SQL().Add(l);
    SalvarXMLDFe = vcl::Make<vcl::TSaveDialog>(this, "SalvarXMLDFe").Get();
    siSelecionaPasta = vcl::Make<vcl::TBrowseForFolderDialog>(this, "siSelecionaPasta").Get();
    siSelecionaPasta->Title = "Selecione a pasta";
    btnObservacoesRomaneio->OnClick = rtl::Bind(this, &TF_eDoc_Base::observacoes);
    btnObservacoesCompraGado->OnClick = rtl::Bind(this, &TF_eDoc_Base::observacoes);
}

// Callers append the file name straight to this result, so it has to end with a path separator.
std::string TF_eDoc_Base::GetNomeDiretorioTemp() { return rtl::PrivateTempDir(); }

// The time stamp goes down to the second, and nn stands for minutes because mm is already the
// month. With the prefix Danfe at 14:07:09 the name ends in 140709.pdf. It carries no folder; the
// callers hand it to MesclaPDFs as it is.
std::string TF_eDoc_Base::NomeMesclado(const char* prefixo) {
    return std::string(prefixo) + rtl::FormatDateTime("ddmmyyyyhhnnss", rtl::Now()) + ".pdf";
}

// The order of the tests matters: the query must be open and hold a row before IMPORTADA is read.
// A closed or empty list therefore answers false, as does any vIdentificador other than the
// incoming one.
bool TF_eDoc_Base::modoDFeImportado() {
    return vIdentificador == kIdentificadorEntrada && Q_NotasDestinadas->Active() && !Q_NotasDestinadas->IsEmpty() &&
           Q_NotasDestinadas->FieldByName("IMPORTADA").AsInteger() == 1;
}

// Looks up the stored XML by the access key of the current row of Q_NotasDestinadas, so that query
// must be open on the wanted document. Without a stored XML the clerk gets a log line and no
// dialog.
void TF_eDoc_Base::exportarDFeRecebido() {
    Q_XMLMDeExportados->Close();
    // The query was closed just above so that the new key takes effect; leaving it open would keep
    // the row of the previous document.
    Q_XMLMDeExportados->ParamByName("chave").SetAsString(Q_NotasDestinadas->FieldByName("CHAVE_ACESSO_NFE").AsString());
    Q_XMLMDeExportados->Open();
    if (Q_XMLMDeExportados->IsEmpty()) {
        exibirLog("Documento eletrônico ainda não disponibilizado pela Sefaz...", kCorFalha);
        return;
    }
    SalvarXMLDFe->Filter = "Xml Files (.xml)|.xml";
    SalvarXMLDFe->FileName = Q_XMLMDeExportados->FieldByName("ARQUIVO_ZIP_NOME").AsString() + ".xml";
    // Cancelling the dialog writes no file and logs nothing. The success line comes after the
    // write, so a failing write leaves by its exception without being reported as saved.
    if (SalvarXMLDFe->Execute()) {
        rtl::WriteFileText(SalvarXMLDFe->FileName, Q_XMLMDeExportados->FieldByName("ARQUIVO_XML").AsString());
        exibirLog("Documento eletrônico salvo na pasta selecionada...", kCorSucesso);
    }
}

// ---- selection checks ----------------------------------------------------------------------

void TF_eDoc_Base::verificaSelecaoExportaXml(db::TQuery& q) {
    // The predicate marks the rows to refuse, and the two text pieces surround whatever
    // VerificaSituacoes names between them. The last argument is the prompt to select a note
    // first.
    VerificaSituacoes(q, NemAutorizadaNemCanceladaDoc, "A(s) nota(s) ",
                      " selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de notas fiscais "
                      "Autorizadas ou Canceladas! ",
                      kSelecioneNotaDoc);
}

void TF_eDoc_Base::verificaSelecaoExportaXMLCTe(db::TQuery& q) {
    VerificaSituacoes(q, NemAutorizadaNemCanceladaDoc, "A(s) CTe(s) ",
                      " selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de CTes "
                      "Autorizadas ou Canceladas! ",
                      kSelecioneCTeDoc);
}

// When the e-mail goes out as a follow-up to the authorisation the check is skipped altogether,
// whatever situation the rows show at that moment.
void TF_eDoc_Base::verificaSelecaoReenviarEmail(db::TQuery& q, bool pEnviandoAposAutorizacao) {
    if (pEnviandoAposAutorizacao) return;
    VerificaSituacoes(q, NemAutorizadaNemCanceladaDoc, "Para a(s) nota(s) ",
                      " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de notas "
                      "fiscais Autorizadas ou Canceladas! ",
                      kSelecioneNotaDoc);
}

void TF_eDoc_Base::verificaSelecaoReenviarEmailCTe(db::TQuery& q, bool pEnviandoAposAutorizacao) {
    if (pEnviandoAposAutorizacao) return;
    VerificaSituacoes(q, NemAutorizadaNemCanceladaDoc, "Para a(s) cte(s) ",
                      " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de CTes "
                      "Autorizadas ou Canceladas! ",
                      kSelecioneCTeDoc);
}

// Counts over the whole selection before refusing anything. Rows in D are the ones open to
// editing. A cancelled row raises both counters, so a single cancelled invoice gives naoDigitacao
// 1 and canceladas 1 and is let through, while a single authorised one gives 1 and 0 and is
// refused.
void TF_eDoc_Base::verificaSelecaoObservacoes(db::TQuery& q) {
    int total = 0, naoDigitacao = 0, canceladas = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        ++total;
        if (SituacaoDoc(q) != "D") ++naoDigitacao;
        if (SituacaoDoc(q) == "C") ++canceladas;
    }
    // The walk left the cursor at the end. observacoes reads the id and the situation from the
    // current row afterwards, so the rewind makes that the first selected invoice.
    q.First();
    if (total == 0) Recusa("Selecione uma nota para prosseguir!");
    if (naoDigitacao > 0 && canceladas == 0)
        Recusa("Somente é permitido alterar observações de notas fiscais em digitaçao!");
}

// The check returns no value, so a refusal can hold back the dialog only by leaving through an
// exception. With several invoices selected, the dialog is opened for the row the check rewound
// to, and its situation is passed along.
void TF_eDoc_Base::observacoes(rtl::TObject*) {
    db::TQuery* selecao = selecionarNFe();
    verificaSelecaoObservacoes(*selecao);
    abrirObservacoes(selecao->FieldByName("ID_NOTA_FISCAL").AsFloat(), "ID_NOTA_FISCAL");
    mostrarDialogoObservacoes(selecao->FieldByName("SITUACAO").AsString(), "ns");
}

// ---- printing ----------------------------------------------------------------------------------

void TF_eDoc_Base::MensagemImpressao(const std::string& recusados, bool impresso) {
    const std::string recusa = "Os Documentos " + recusados +
                               " não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!";
    if (!impresso) AvisoDoc(recusa);
    else if (!recusados.empty()) AvisoDoc(recusa + "\rOS outros Documentos Selecionados foram impressos!");
    else AvisoDoc("Documentos impressos na impressora padrão!", vcl::mtInformation);
}

// The conference query takes its rows from the id list the walk filled, so it must be called after
// the walk. An empty result returns quietly, which is the normal case when every document had a
// PDF of its own. canceladoDaConferencia chooses whether the situation is read from the conference
// rows or from the selection.
void TF_eDoc_Base::PreviewConferencia(db::TQuery& selecao, db::TQuery& conferencia, rpt::TppReport* relatorio,
                                      bool canceladoDaConferencia) {
    conferencia.Close();
    conferencia.Open();
    if (conferencia.IsEmpty()) return;
    const std::string situacao = SituacaoDoc(canceladoDaConferencia ? conferencia : selecao);
    const bool cancelado = situacao == "C";
    // A cancelled document may be previewed only if NFE_TARJA_CANCELADA is not 0. The test stands
    // before the buttons are touched, so this early return has nothing to restore.
    if (selecao.FieldByName("NFE_TARJA_CANCELADA").AsInteger() == 0 && cancelado) {
        AvisoDoc("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!");
        return;
    }
    TitulosConferencia(cancelado);
    habilitaBotoes(false, false);
    // The destructor turns the buttons back on when the preview closes and also when it throws.
    struct Reabilita {
        TF_eDoc_Base* f;
        ~Reabilita() { f->habilitaBotoes(true, false); }
    } reabilita{this};
    PreviewRelatorio(relatorio, &conferencia);
}

// Returns false only when something threw; an empty list or a query without rows counts as
// success. The print run relies on that difference to decide whether it still tells an outcome.
bool TF_eDoc_Base::imprimirConferenciaCanceladas(const std::vector<double>& cancelados) {
    try {
        // The conference copy of the cancelled NF-e with the band that have
        // no DANFE of their own: all of them, wherever they stood in the
        // walk, and nothing else of key 5 (a typed NF-e is no cancelled
        // document).
        if (cancelados.empty()) return true;
        // The walk may have put other ids under key 5, so the list is cleared and refilled with
        // the cancelled ones before the query is reopened. Clearing after the reopening would
        // print the mixed list.
        U_KORVA::LimpaClausulaIn(5);
        for (double id : cancelados) U_KORVA::InsereClausulaIn(5, id);
        Q_DanfeConferencia->Close();
        Q_DanfeConferencia->Open();
        if (!Q_DanfeConferencia->IsEmpty()) {
            TitulosConferencia(true);
            // Sends the report straight to the printer without a dialog, since the clerk already
            // asked for the whole run to be printed.
            Relatorio->DeviceType = "Printer";
            Relatorio->ShowPrintDialog = false;
            Relatorio->Print();
        }
        return true;
    } catch (const std::exception&) {
        // Nothing more is printed.
        return false;
    }
}

void TF_eDoc_Base::abrirInutilizacaoEdoc(bool nfse) {
    vcl::CreateForm<TF_Inutilizacao_eDoc>(this, F_Inutilizacao_eDoc);
    // Releases the form on every way out, including an exception from ShowModal. The pointer is
    // tested because it is a global that may have been cleared while the form was open.
    struct Libera {
        ~Libera() {
            if (F_Inutilizacao_eDoc) F_Inutilizacao_eDoc->Release();
        }
    } libera;
    F_Inutilizacao_eDoc->setarTipoInutilizacao(nfse ? 1 : 0);
    F_Inutilizacao_eDoc->ShowModal();
}

// ---- fetching from the document-manager server ---------------------------------------------------

void TF_eDoc_Base::BaixaPdfManager(const std::string& caminho, const std::string& arquivo) {
    // The connection comes first because Get talks to that server. Its answer is not the PDF but
    // the text of an address, trimmed because it is used as a URL. It goes through validaException
    // before the download, so that an error answer is not fetched as if it were an address.
    conectarServidorNFSe();
    const std::string endereco = rtl::Trim(Get(caminho));
    validaException(endereco);
    U_KORVA::BaixaArquivoURL(endereco, arquivo);
}

// With url true the request ends in url=1 and names no printer; BaixaPdfManager can fetch such a
// path. With url false it names the printer, asks for one copy and sends Url=0. City and printer
// are encoded because they may hold spaces or accents; an empty parameter table gives an empty
// city. Number 15 of series 1 contributes "&NumRPS=15&SerieRPS=1".
std::string TF_eDoc_Base::EnderecoImpressaoNFSe(db::TQuery& q, bool url, const std::string& impressora) {
    std::string r = "/ManagerAPIWeb/nfse/imprime?NomeCidade=" +
                    U_KORVA::CodificaURL(Q_Parametros->IsEmpty() ? std::string() : Q_Parametros->FieldByName("CIDADE").AsString()) +
                    "&NumRPS=" + q.FieldByName("NUMERO_DOCUMENTO").AsString() + "&SerieRPS=" +
                    q.FieldByName("SERIE").AsString() + "&ChaveNota=" + q.FieldByName("CHAVE_ACESSO").AsString();
    if (url) return r + "&url=1";
    return r + "&Impressora=" + U_KORVA::CodificaURL(impressora) + "&ModoImpressao=Impressora" + "&quantidade=1" +
           "&Url=0";
}

// ---- previews ------------------------------------------------------------------------------------

// The walk stops and nothing is merged; the clerk is told why nothing
// opened, as the preview's other failures are.
void TF_eDoc_Base::falhaPreview(const std::exception& e) { exibirLog(e.what(), kCorFalha); }

// Splits the selection in one walk: documents that have a PDF are produced by gerarPdf, merged and
// opened, and the rest go by id into list 5 for the conference preview that follows. The callers
// supply only how a PDF is made and an optional preparation step.
void TF_eDoc_Base::previewNFeCom(const std::function<void()>& antes,
                                 const std::function<void(db::TQuery&, bool, const std::string&)>& gerarPdf) {
    U_KORVA::LimpaClausulaIn(5);
    db::TQuery& q = *selecionarNFe();
    // Returns before the buttons are disabled, so nothing has to be restored here.
    if (q.IsEmpty()) return AvisoDoc(kNenhumSelecionadoDoc);
    habilitaBotoes(false, false);
    sDanfes = std::make_unique<rtl::TStringList>();
    try {
        if (antes) antes();
        exibirLog("Buscando documentos eletrônicos...", kCorPasso);
        for (q.First(); !q.Eof(); q.Next()) {
            // Lets the window repaint and show the log lines during a long walk. It also lets
            // clicks through, which is one reason the buttons are disabled beforehand.
            vcl::Application->ProcessMessages();
            const std::string numero = q.FieldByName("NUMERO_DOCUMENTO").AsString();
            // Situation D with FORMA_EMISSAO 1 goes to the conference list; the same D with
            // another form of issue gets its PDF like an authorised one.
            if (q.FieldByName("SITUACAO").AsString() != "A" && q.FieldByName("FORMA_EMISSAO").AsInteger() == 1) {
                U_KORVA::InsereClausulaIn(5, q.FieldByName("ID_NOTA_FISCAL").AsFloat());
                continue;
            }
            const bool nfse = abaNFSeAtiva();
            exibirLog((nfse ? "Realizando download da NFS-e " : "Realizando download da NF-e ") + numero + " ...",
                      kCorPasso);
            const std::string arquivo =
                GetNomeDiretorioTemp() + (nfse ? numero : q.FieldByName("CHAVE_ACESSO").AsString()) + ".pdf";
            // The file is listed only after gerarPdf returned. If it throws, the walk ends and
            // even the PDFs already made stay unopened, since the merge lies inside the same try.
            gerarPdf(q, nfse, arquivo);
            sDanfes->Add(arquivo);
        }
        if (sDanfes->Count() > 0) {
            exibirLog("Donwload realizado com sucesso, abrindo arquivo ...", kCorPasso);
            U_KORVA::AbreArquivo(U_KORVA::MesclaPDFs(*sDanfes, NomeMesclado("Danfe")));
        }
    } catch (const std::exception& e) {
        falhaPreview(e);
    }
    // Reached after success and failure alike, because the catch swallows the exception. The
    // conference preview below therefore still runs for the ids gathered before a failure.
    habilitaBotoes(true, false);
    sDanfes.reset();
    PreviewConferencia(q, *Q_DanfeConferencia, Relatorio, false);
}

// Follows the same split as previewNFeCom but walks Q_NFSeSelecionada and uses the NFS-e
// conference report, with the situation taken from the conference rows.
void TF_eDoc_Base::previewNFSeCom(const std::function<void(db::TQuery&, const std::string&)>& gerarPdf,
                                  const std::function<void()>& antes) {
    U_KORVA::LimpaClausulaIn(5);
    // Called for its effect alone, the returned query being ignored. Q_NFSeSelecionada is reopened
    // after it so that it reads the present selection.
    selecionarNFe();
    db::TQuery& q = *Q_NFSeSelecionada;
    q.Close();
    q.Open();
    if (q.IsEmpty()) return AvisoDoc(kNenhumSelecionadoDoc);
    habilitaBotoes(false, false);
    rtl::TStringList pdfs;
    try {
        if (antes) antes();
        for (q.First(); !q.Eof(); q.Next()) {
            if (q.FieldByName("SITUACAO").AsString() != "A" && q.FieldByName("FORMA_EMISSAO").AsInteger() == 1) {
                U_KORVA::InsereClausulaIn(5, q.FieldByName("ID_NOTA_FISCAL").AsFloat());
                continue;
            }
            const std::string arquivo = GetNomeDiretorioTemp() + q.FieldByName("NUMERO_DOCUMENTO").AsString() + ".pdf";
            gerarPdf(q, arquivo);
            pdfs.Add(arquivo);
        }
        if (pdfs.Count() > 0) U_KORVA::AbreArquivo(U_KORVA::MesclaPDFs(pdfs, NomeMesclado("Danfe")));
    } catch (const std::exception& e) {
        falhaPreview(e);
    }
    habilitaBotoes(true, false);
    PreviewConferencia(q, *Q_DanfeConferenciaNFSe, RelatorioNFSe, true);
}

// Two id lists are in play: 25 takes the manual documents and 5 the others. Both are cleared first
// so that no id of an earlier preview shows up again. The conference counter is reset at the start
// and again just before the two conference previews.
void TF_eDoc_Base::previewCTeCom(const std::function<void(db::TQuery&, const std::string&)>& gerarPdf) {
    U_KORVA::LimpaClausulaIn(5);
    U_KORVA::LimpaClausulaIn(25);
    habilitaBotoes(false, false);
    contadorDacteConferencia() = 0;
    try {
        // The selection is made inside the try, unlike in the NF-e previews, because the buttons
        // are already disabled: a failure here still reaches the line that enables them.
        db::TQuery& q = *selecionarCTe();
        if (q.IsEmpty()) {
            // This return leaves the method before the common re-enabling below, so it has to do
            // that itself. It also skips both conference previews.
            habilitaBotoes(true, false);
            return AvisoDoc(kNenhumSelecionadoDoc);
        }
        rtl::TStringList pdfs;
        for (q.First(); !q.Eof(); q.Next()) {
            const std::string s = q.FieldByName("SITUACAO").AsString();
            // A CT-e in D with FORMA_EMISSAO 1 and DOCUMENTO_MANUAL 1 lands in list 25, and with
            // DOCUMENTO_MANUAL 0 in list 5. Authorised or cancelled ones, and those with form 5,
            // get a PDF.
            if (s != "A" && s != "C" && q.FieldByName("FORMA_EMISSAO").AsInteger() != 5) {
                U_KORVA::InsereClausulaIn(q.FieldByName("DOCUMENTO_MANUAL").AsInteger() != 0 ? 25 : 5,
                                          q.FieldByName("ID_CTE").AsFloat());
                continue;
            }
            const std::string arquivo = GetNomeDiretorioTemp() + q.FieldByName("CHAVE_ACESSO").AsString() + ".pdf";
            gerarPdf(q, arquivo);
            pdfs.Add(arquivo);
        }
        if (pdfs.Count() > 0) U_KORVA::AbreArquivo(U_KORVA::MesclaPDFs(pdfs, NomeMesclado("Dactes")));
    } catch (const std::exception& e) {
        falhaPreview(e);
    }
    habilitaBotoes(true, false);
    contadorDacteConferencia() = 0;
    // The conference of the CT-e not authorised yet: the normal ones, then
    // the manual ones.
    previewDacteConferencia(0);
    previewDacteConferencia(1);
}

// Both tests are needed: a hidden tab does not count as active even if the page control still
// points to it.
bool TF_eDoc_Base::abaNFSeAtiva() { return TabSheetNFSe->TabVisible() && PageControl1->ActivePage() == TabSheetNFSe; }

// ---- printing the selection ----------------------------------------------------------------------

void TF_eDoc_Base::imprimirDocumentos(const TImpressaoDocumentos& impressao) {
    struct Reabilita {
        TF_eDoc_Base* f;
        ~Reabilita() { f->habilitaBotoes(true, false); }
    } reabilita{this};
    habilitaBotoes(false, false);
    std::string recusados;
    // Builds the list for the message: 12 then 15 gives "12, 15", the separator being left out
    // while the list is empty.
    auto recusa = [&](db::TQuery& q, const char* numero) {
        recusados += (recusados.empty() ? "" : ", ") + q.FieldByName(numero).AsString();
    };
    bool impresso = false;
    if (abaMDFeVisivel() || impressao.abaCTe) {
        // A visible MDF-e tab wins over abaCTe, and the same flag then picks the selection, the
        // field names and the callback.
        const bool mdfe = abaMDFeVisivel();
        db::TQuery& q = mdfe ? *selecionarMDFe() : *selecionarCTe();
        if (q.IsEmpty()) return AvisoDoc(kNenhumSelecionadoDoc);
        for (q.First(); !q.Eof(); q.Next()) {
            const std::string s = q.FieldByName(mdfe ? "SITUACAO_MDFE" : "SITUACAO").AsString();
            // A document issued in contingency prints whatever its situation.
            if (s != "A" && s != "C" && (!mdfe || s != "E") && q.FieldByName("FORMA_EMISSAO").AsInteger() == 1) {
                recusa(q, mdfe ? "NUMERO_MDFE" : "NUMERO_DOCUMENTO");
                continue;
            }
            (mdfe ? impressao.imprimirMDFe : impressao.imprimirCTe)(q);
            impresso = true;
        }
        return MensagemImpressao(recusados, impresso);
    }
    U_KORVA::LimpaClausulaIn(5);
    db::TQuery& q = *selecionarNFe();
    if (q.IsEmpty()) return AvisoDoc(kNenhumSelecionadoDoc);
    // The cancelled documents printed with the band, by id.
    std::vector<double> cancelados;
    bool semImpressora = false;
    try {
        if (impressao.antesNFe) impressao.antesNFe();
        // Read once from the row current before the walk, so the mode holds for the whole run even
        // if later rows differ.
        const bool pdf = q.FieldByName("IMPRIME_DOCUMENTO_PDF").AsInteger() != 0;
        rtl::TStringList pdfs;
        for (q.First(); !q.Eof(); q.Next()) {
            // False only when the situation is not A and FORMA_EMISSAO is 1. A cancelled invoice
            // with form 1 is thus not final and can print only as a conference copy, while one
            // with another form prints its own DANFE.
            const bool final = !(q.FieldByName("SITUACAO").AsString() != "A" && q.FieldByName("FORMA_EMISSAO").AsInteger() == 1);
            const bool canceladoComTarja =
                q.FieldByName("SITUACAO").AsString() == "C" && q.FieldByName("NFE_TARJA_CANCELADA").AsInteger() == 1;
            if (!final) {
                // A final cancelled one (issued in contingency) prints its
                // own DANFE below: no conference copy besides.
                if (canceladoComTarja) cancelados.push_back(q.FieldByName("ID_NOTA_FISCAL").AsFloat());
                if (pdf || canceladoComTarja) U_KORVA::InsereClausulaIn(5, q.FieldByName("ID_NOTA_FISCAL").AsFloat());
                // Only the cancelled copy with its band gets printed; the
                // message names every other one, in either mode.
                if (canceladoComTarja) impresso = true;
                else recusa(q, "NUMERO_DOCUMENTO");
                continue;
            }
            const bool nfse = abaNFSeAtiva();
            if (pdf) {
                const std::string arquivo = GetNomeDiretorioTemp() +
                                            q.FieldByName(nfse ? "NUMERO_DOCUMENTO" : "CHAVE_ACESSO").AsString() + ".pdf";
                impressao.pdfNFe(q, nfse, arquivo);
                // In this mode nothing is marked as printed yet; that waits until the merged file
                // was accepted below.
                pdfs.Add(arquivo);
            } else {
                impressao.imprimirNFe(q, nfse);
                impresso = true;
            }
        }
        if (pdf && pdfs.Count() > 0) {
            // Printed only when the print system took the file.
            if (U_KORVA::ImprimeArquivo(U_KORVA::MesclaPDFs(pdfs, NomeMesclado("Danfe")))) impresso = true;
            else semImpressora = true;
        }
    } catch (const std::exception&) {
        // A failing export or print ends the run: no outcome message, which
        // would report the documents printed before it as a success.
        return;
    }
    // The cancelled copies go before the outcome is told: a failing one ends
    // the run without a message, as a failing DANFE does.
    if (!imprimirConferenciaCanceladas(cancelados)) return;
    // The printer failure takes the place of the outcome message, so numbers refused in the same
    // run are not listed then.
    if (semImpressora) AvisoDoc("Não foi possível enviar os documentos à impressora padrão!");
    else MensagemImpressao(recusados, impresso);
}

// vTipo is set before the action runs, so the action can already read it. It keeps its value
// afterwards, also when the action fails. A failure becomes a log line and does not reach the
// caller.
void TF_eDoc_Base::acaoRecebido(const char* tipo, const std::function<void()>& acao) {
    vTipo = tipo;
    try {
        acao();
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorFalha);
    }
}

// Logs ordinary failures as acaoRecebido does, but lets EAbort through so that the caller's own
// steps stop too. The EAbort handler has to stay first, as handlers are tried in order and the
// general one could otherwise take it.
void TF_eDoc_Base::registrandoFalha(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorFalha);
    }
}
