// The browse's export of the listed titles, the one-page report of a manual
// title (shown, or kept as its approval attachment) and its slip run over
// the ticked titles (new slips through the detail's "Atualizar", stored ones
// printed or previewed as the run's first dialog chose).
#include <string>
#include <vector>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/banks/U_Rel_DivergenciaHomologacao.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/detail/ConsultaTitulo.h"
#include "finance/slipdialogs/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_Preview.h"
#include "report/Pipeline.h"
#include "report/Roles.h"
#include "rtl/CodePage.h"
#include "rtl/Files.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Escapes.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

namespace {

// A field's plain text: numbers unformatted, dates dd/mm/yyyy, empty for
// null. A text holding a separator, a quote or a line break is quoted, so
// a line always keeps its fifteen fields.
std::string TextoCsv(const db::TField& f) {
    if (f.IsNull()) return {};
    if (f.DataType() == db::ftDate || f.DataType() == db::ftDateTime)
        return rtl::FormatDateTime("dd/mm/yyyy", f.AsDateTime());
    return rtl::CsvField(f.AsString(), ',');
}

// Two decimals with a point, no thousands separators.
std::string ValorCsv(const db::TField& f) {
    if (f.IsNull()) return {};
    std::string t = rtl::FormatFloat("0.00", f.AsFloat());
    if (const auto p = t.find(','); p != std::string::npos) t[p] = '.';
    return t;
}

}  // namespace

void TF_Titulo_Receber_Novo::LigaExportacaoBoletos() {
    b_exportar->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo::b_exportarClick);
    Exportar1->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo::Exportar1Click);
    b_Boleto->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo::b_BoletoClick);
    B_Print->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo::B_PrintClick);
    // The base leaves printing off for screens without a listing; this one has its own.
    B_Print->SetEnabled(true);
}

// "Listagem de Títulos a Receber": the listed titles with the browse's
// status boxes and company, totals at the end.
void TF_Titulo_Receber_Novo::B_PrintClick(rtl::TObject*) {
    using rpt::NovoElemento;
    db::TQuery& q = *Q_Titulo_Receber;
    q.DisableControls();
    // The controls' return moves the queries that follow the row, which may
    // fail: shown, unless the listing's own error came first.
    rtl::TFinally reabilita([&q] { q.EnableControls(); });
    if (!OrdenacaoCxGrid.empty()) {
        q.Close();
        q.Open();
    }
    double valor = 0, recebido = 0, atualizado = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        valor += U_KORVA::Nvl(q.FieldByName("VALOR").Value(), 0).AsFloat();
        recebido += U_KORVA::Nvl(q.FieldByName("VALOR_RECEBIDO_GRID").Value(), 0).AsFloat();
        atualizado += U_KORVA::Nvl(q.FieldByName("VALOR_ATUALIZADO").Value(), 0).AsFloat();
    }
    q.First();
    rtl::TComponent dono(nullptr);
    rpt::TppReport r(&dono);
    auto* pipeline = new rpt::TppBDEPipeline(&dono);
    pipeline->SetDataSource(DS_Titulo_Receber);
    r.DataPipeline = pipeline;
    r.Page.PaperWidth = rpt::MmToUnits(297);  // A4 landscape
    r.Page.PaperHeight = rpt::MmToUnits(210);
    r.Page.SetMargins(rpt::MmToUnits(8));
    const double largura = r.Page.PrintableWidth();
    auto* cabecalho = new rpt::TppHeaderBand(&dono, &r);
    cabecalho->Height = 70;
    auto* titulo = NovoElemento<rpt::TppLabel>(&dono, cabecalho, 0, 0, largura, 12, true);
    titulo->SetCaption("Listagem de Títulos a Receber");
    titulo->Height = 20;  // as tall as its 12 points
    double x = 0;
    for (auto [caixa, rotulo] : {std::pair{CB_Abertos, "Abertos"}, std::pair{CB_Liquidados, "Liquidados"},
                                 std::pair{CB_Vencidos, "Vencidos"}}) {
        auto* quadro = new rpt::TppShape(&dono);
        quadro->SetBand(cabecalho);
        quadro->Left = x;
        quadro->Top = 22;
        quadro->Width = 9;
        quadro->Height = 9;
        if (caixa->Checked()) NovoElemento<rpt::TppLabel>(&dono, cabecalho, x + 1.5, 21, 8, 8, true)->SetCaption("X");
        NovoElemento<rpt::TppLabel>(&dono, cabecalho, x + 13, 21, 70, 8)->SetCaption(rotulo);
        x += 90;
    }
    NovoElemento<rpt::TppLabel>(&dono, cabecalho, x, 21, 60, 8, true)->SetCaption("Empresa:");
    NovoElemento<rpt::TppLabel>(&dono, cabecalho, x + 60, 21, largura - x - 60, 8)->SetCaption(DBLookupComboBox1->Text());
    const struct {
        const char* titulo;
        const char* campo;
        double largura;
        bool valor;
    } colunas[] = {// Each title, date and amount (millions, in bold in the total) whole in its column.
                   {"Emp.", "CODIGO_EMPRESA", 36, false},       {"Chave", "CHAVE", 50, false},
                   {"Esp.", "CODIGO_ESPECIE", 32, false},       {"Número", "NUMERO_TITULO", 70, false},
                   {"Favorecido", "DESCRICAO_TITULO", 190, false}, {"Emissão", "DATA_EMISSAO", 70, false},
                   {"Vencimento", "DATA_VENCIMENTO", 78, false},  {"Vr. Original", "VALOR", 92, true},
                   {"Vr. Recebido", "VALOR_RECEBIDO_GRID", 92, true}, {"Vr. Atualizado", "VALOR_ATUALIZADO", 96, true}};
    auto* detalhe = new rpt::TppDetailBand(&dono, &r);
    detalhe->Height = 12;
    x = 0;
    // The amount columns' boxes, which their totals take.
    double xValores[3] = {}, lValores[3] = {};
    int v = 0;
    for (const auto& c : colunas) {
        auto* t = NovoElemento<rpt::TppLabel>(&dono, cabecalho, x, 50, c.largura - 4, 8, true);
        t->SetCaption(c.titulo);
        auto* d = NovoElemento<rpt::TppDBText>(&dono, detalhe, x, 0, c.largura - 4, 8);
        d->Data.DataField = c.campo;
        if (c.valor) {
            d->Data.DisplayFormat = "##,##0.00";
            d->Alignment = vcl::taRightJustify;
            t->Alignment = vcl::taRightJustify;
            xValores[v] = x;
            lValores[v++] = c.largura - 4;
        }
        x += c.largura;
    }
    auto* total = new rpt::TppSummaryBand(&dono, &r);
    total->Height = 16;
    NovoElemento<rpt::TppLabel>(&dono, total, xValores[0] - 60, 4, 55, 8, true)->SetCaption("Total");
    const double somas[] = {valor, recebido, atualizado};
    for (int i = 0; i < 3; ++i) {
        auto* l = NovoElemento<rpt::TppLabel>(&dono, total, xValores[i], 4, lValores[i], 8, true);
        l->SetCaption(rtl::FormatFloat("##,##0.00", somas[i]));
        l->Alignment = vcl::taRightJustify;
    }
    auto* rodape = new rpt::TppFooterBand(&dono, &r);
    rodape->Height = 20;
    NovoElemento<rpt::TppLabel>(&dono, rodape, 0, 4, 150, 7)->SetCaption("KORVA - Sistemas Corporativos");
    auto* emissao = NovoElemento<rpt::TppSystemVariable>(&dono, rodape, 160, 4, 170, 7);
    emissao->VarType = rpt::svPrintDateTime;
    emissao->DisplayFormat = "mm/dd/yyyy h:nn:ss";
    emissao->Text = "Emissão: ";
    auto* pagina = NovoElemento<rpt::TppSystemVariable>(&dono, rodape, 340, 4, 120, 7);
    pagina->VarType = rpt::svPageNoDesc;
    NovoElemento<rpt::TppLabel>(&dono, rodape, largura - 150, 4, 150, 7)->SetCaption(rtl::Trim(U_KORVA::RetornaUsuario()));
    r.DeviceType = "Screen";
    auto* preview = new TF_Preview(this);
    struct Libera {
        TF_Preview* p;
        ~Libera() { p->Release(); }
    } libera{preview};
    preview->Execute(&r);
}

void TF_Titulo_Receber_Novo::Exportar1Click(rtl::TObject* Sender) { b_exportarClick(Sender); }

void TF_Titulo_Receber_Novo::b_exportarClick(rtl::TObject*) {
    vcl::TOpenDialog dialogo(this);
    if (!dialogo.Execute()) return;
    if (rtl::Trim(dialogo.FileName).empty()) {
        vcl::MessageDlg("ATENÇÃO: Escolha um arquivo de saída válido !", vcl::mtError, {vcl::mbOK});
        return;
    }
    db::TQuery& q = *Q_Titulo_Receber;
    if (!q.Active() || q.IsEmpty()) {
        vcl::MessageDlg("Não há dados para serem gerados !", vcl::mtInformation, {vcl::mbOK});
        return;
    }
    const std::string caminho = dialogo.FileName + ".csv";
    std::string texto = "Empresa ,Chave ,Espécie ,Titulo ,Descrição ,Cliente ,Empenho ,Emissão ,Vencimento ,"
                        "Vencimento Original ,Valor ,Data Baixa ,Valor Baixa ,Tipo Baixa, Espécie Cobrança \r\n";
    static const char* const kTextos[] = {"CODIGO_EMPRESA", "CHAVE", "CODIGO_ESPECIE", "NUMERO_TITULO",
                                          "DESCRICAO_TITULO", "CODIGO_CLIENTE", "CODIGO_EMPENHO", "DATA_EMISSAO",
                                          "DATA_VENCIMENTO", "DATA_VENCIMENTO_ORIGINAL"};
    for (q.First(); !q.Eof(); q.Next()) {
        for (const char* c : kTextos) texto += TextoCsv(q.FieldByName(c)) + ",";
        texto += ValorCsv(q.FieldByName("VALOR")) + ",";
        texto += TextoCsv(q.FieldByName("DATA_BAIXA")) + ",";
        texto += ValorCsv(q.FieldByName("VALOR_RECEBIDO")) + ",";
        texto += TextoCsv(q.FieldByName("CODIGO_TIPO_BAIXA")) + ", ";
        texto += TextoCsv(q.FieldByName("DESCRICAO_ESPECIE_COBRANCA")) + "\r\n";
    }
    // The spreadsheet opens the file in the workstation's ANSI code page.
    rtl::WriteFileText(caminho, rtl::ToAnsi(texto));
    vcl::MessageDlg("Arquivo gerado !", vcl::mtInformation, {vcl::mbOK});
}

bool TF_Titulo_Receber_Novo::IniciaTituloBoleto(db::TDataSet& Titulo, double Chave) {
    db::TQuery apaga(nullptr);
    apaga.SetDatabaseName("Data_Base");
    apaga.SQL().Add("DELETE FROM KORVA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :t");
    apaga.ParamByName("t").SetAsFloat(Chave);
    apaga.ExecSQL();
    if (Titulo.FieldByName("TIPO_COBRANCA").AsString() != "CO") {
        InsereInconsistencia("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!", Chave);
        return false;
    }
    if (!Titulo.FieldByName("DATA_BAIXA").IsNull()) {
        InsereInconsistencia("Não é permitido gerar boleto de títulos liquidados!", Chave);
        return false;
    }
    return true;
}

// ---- the manual title's report --------------------------------------------------------------------------------

namespace {

void SqlRelatorioTitulo(db::TQuery& q) {
    for (const char* l :
         {"SELECT /*PRG #4049*/ T.SEQUENCIAL_TITULO_RECEBER CHAVE, T.NUMERO_TITULO,",
          "       '(' || LPAD(EL.CODIGO_EMPRESA, 2, '0') || ') ' || EL.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM,",
          "       '(' || LPAD(EMP.CODIGO_EMPRESA, 2, '0') || ') ' || EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,",
          "       ET.CODIGO_ESPECIE || ' - ' || ET.DESCRICAO DESCRICAO_ESPECIE_TITULO,",
          "       C.CODIGO_CLIENTE || ' - ' || C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,",
          "       EMI.CODIGO_CLIENTE || ' - ' || EMI.RAZAO_SOCIAL RAZAO_SOCIAL_EMITENTE,",
          "       R.CODIGO_REPRESENTANTE || ' - ' || R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE,",
          "       E.CODIGO_EMPENHO || ' - ' || E.DESCRICAO DESCRICAO_EMPENHO,",
          "       B.CODIGO_BANCO || ' - ' || B.NOME NOME_BANCO, CC.NUMERO_CONTA || ' - ' || CC.NOME NOME_CONTA_CORRENTE,",
          "       T.DATA_EMISSAO, T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO, I.DESCRICAO DESCRICAO_INDICE, T.VALOR,",
          "       T.MULTA, T.MORA_DIARIA, T.DESCONTO, T.DATA_DESCONTO, T.ABATIMENTO, INAC.CIFRA CIFRA_MOEDA_NACIONAL,",
          "       CASE WHEN T.CODIGO_INDICE <> NVL(CFG.MOEDA_NACIONAL, -1)",
          "            THEN ROUND(NVL(T.VALOR, 0) - KORVA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER,",
          "                       :HOJE, T.CODIGO_INDICE), 2) * KORVA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)",
          "            ELSE KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER) END VALOR_ATUALIZADO,",
          "       T.USUARIO_CRIACAO || ' ' || TO_CHAR(T.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI:SS') CRIACAO, T.OBSERVACAO,",
          "       'TR' || T.SEQUENCIAL_TITULO_RECEBER || '_' || TO_CHAR(SYSDATE, 'ddmmyyyy_hh24miss') ARQUIVO",
          "  FROM KORVA_FIN.TITULO_RECEBER T"})
        q.SQL().Add(l);
    // The browse's joins: a title it could never list (a company the user
    // is not permitted, no local company, commitment or species) is neither
    // reported nor kept as an attachment.
    receivables_detail::JuncoesTitulo(q.SQL());
    for (const char* l :
         {"  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE",
          "  LEFT JOIN KORVA_FIN.CLIENTE EMI ON EMI.CODIGO_CLIENTE = T.CODIGO_CLIENTE_EMITENTE",
          "  LEFT JOIN KORVA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE",
          "  LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO",
          "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE",
          "  LEFT JOIN KORVA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE",
          "  LEFT JOIN KORVA.CONFIG_KORVA CFG ON 1 = 1",
          "  LEFT JOIN KORVA_FIN.INDICE INAC ON INAC.CODIGO_INDICE = CFG.MOEDA_NACIONAL",
          " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE"})
        q.SQL().Add(l);
}

// "Título a Receber Manual": one page per title, labels over the report
// query's columns, the company logo in the header.
void MontaRelatorioTitulo(rtl::TComponent* dono, rpt::TppReport& r, db::TDataSource* fonte) {
    using rpt::NovoElemento;
    auto* pipeline = new rpt::TppBDEPipeline(dono);
    pipeline->SetDataSource(fonte);
    r.DataPipeline = pipeline;
    r.Page.PaperWidth = rpt::MmToUnits(210);
    r.Page.PaperHeight = rpt::MmToUnits(297);
    r.Page.SetMargins(rpt::MmToUnits(8));
    const double largura = r.Page.PrintableWidth();
    auto* cabecalho = new rpt::TppHeaderBand(dono, &r);
    cabecalho->Height = 70;
    auto* logo = new rpt::TppImage(dono);
    logo->SetBand(cabecalho);
    logo->Width = 110;
    logo->Height = 60;
    logo->Stretch = true;
    logo->MaintainAspectRatio = true;
    NovoElemento<rpt::TppLabel>(dono, cabecalho, 120, 20, largura - 120, 12, true)->SetCaption("Título a Receber Manual");
    r.BeforePrint = [logo](rtl::TObject*) {
        if (!logo->Visible) return;
        try {
            if (auto l = U_KORVA::RetornaLogotipo()) logo->Picture = *l;
        } catch (...) {
            logo->Picture.Clear();  // printed without the logo
        }
    };
    auto* detalhe = new rpt::TppDetailBand(dono, &r);
    const struct {
        const char* rotulo;
        const char* campo;
        const char* formato;
    } linhas[] = {{"Local", "RAZAO_SOCIAL_EMPRESA_ORIGEM", ""}, {"Chave", "CHAVE", ""},
                  {"Número", "NUMERO_TITULO", ""}, {"Empresa", "RAZAO_SOCIAL_EMPRESA", ""},
                  {"Espécie", "DESCRICAO_ESPECIE_TITULO", ""}, {"Cliente", "RAZAO_SOCIAL_CLIENTE", ""},
                  {"Emitente", "RAZAO_SOCIAL_EMITENTE", ""}, {"Agente", "RAZAO_SOCIAL_REPRESENTANTE", ""},
                  {"Conta Contábil", "DESCRICAO_EMPENHO", ""}, {"Banco", "NOME_BANCO", ""},
                  {"Movimento", "DATA_EMISSAO", "dd/mm/yyyy"}, {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", "dd/mm/yyyy"},
                  {"Vencimento", "DATA_VENCIMENTO", "dd/mm/yyyy"}, {"Moeda", "DESCRICAO_INDICE", ""},
                  {"Conta Corrente", "NOME_CONTA_CORRENTE", ""}, {"Valor", "VALOR", "#,0.00;-#,0.00"},
                  {"Multa", "MULTA", "#,0.00;-#,0.00"}, {"Mora Diária", "MORA_DIARIA", "#,0.00;-#,0.00"},
                  {"Desconto", "DESCONTO", "#,0.00;-#,0.00"}, {"%        Até", "DATA_DESCONTO", "dd/mm/yyyy"},
                  {"Abatimento", "ABATIMENTO", "#,0.00;-#,0.00"}, {"Valor Atualizado", "VALOR_ATUALIZADO", "#,0.00;-#,0.00"},
                  {"Criação", "CRIACAO", ""}};
    double y = 0;
    for (const auto& l : linhas) {
        NovoElemento<rpt::TppLabel>(dono, detalhe, 0, y, 130, 9, true)->SetCaption(l.rotulo);
        auto* t = NovoElemento<rpt::TppDBText>(dono, detalhe, 140, y, largura - 140);
        t->Data.DataField = l.campo;
        t->Data.DisplayFormat = l.formato;
        y += 16;
    }
    NovoElemento<rpt::TppLabel>(dono, detalhe, 0, y, 130, 9, true)->SetCaption("Observação");
    NovoElemento<rpt::TppDBMemo>(dono, detalhe, 140, y, largura - 140)->Data.DataField = "OBSERVACAO";
    detalhe->Height = y + 60;
    auto* rodape = new rpt::TppFooterBand(dono, &r);
    rodape->Height = 20;
    NovoElemento<rpt::TppLabel>(dono, rodape, 0, 4, 120, 7)->SetCaption("QUIVELOR Software");
    auto* emissao = NovoElemento<rpt::TppSystemVariable>(dono, rodape, 130, 4, 160, 7);
    emissao->VarType = rpt::svPrintDateTime;
    emissao->DisplayFormat = "dd/mm/yyyy hh:nn";
    emissao->Text = "Emissão: ";
    auto* pagina = NovoElemento<rpt::TppSystemVariable>(dono, rodape, 300, 4, 90, 7);
    pagina->VarType = rpt::svPageNo;
    pagina->Text = "Página: ";
    NovoElemento<rpt::TppLabel>(dono, rodape, 400, 4, largura - 400, 7)
        ->SetCaption("Usuário: " + U_KORVA::RetornaUsuario());
}

}  // namespace

void TF_Titulo_Receber_Novo::GeraRelatorio(int GeraArquivo, double Data, double Chave) {
    rtl::TComponent dono(nullptr);
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    SqlRelatorioTitulo(q);
    q.ParamByName("CHAVE").SetAsFloat(Chave);
    q.ParamByName("HOJE").SetAsDateTime(rtl::TDateTime(Data));
    q.Open();
    if (q.IsEmpty()) {
        if (GeraArquivo == 0) vcl::MessageDlg("Não Existe dados para ser impresso.", vcl::mtInformation, {vcl::mbOK});
        return;
    }
    db::TDataSource fonte(static_cast<rtl::TComponent*>(nullptr));
    fonte.SetDataSet(&q);
    rpt::TppReport relatorio(&dono);
    MontaRelatorioTitulo(&dono, relatorio, &fonte);
    if (GeraArquivo != 1) {
        relatorio.DeviceType = "Screen";
        auto* preview = new TF_Preview(this);
        struct Libera {
            TF_Preview* p;
            ~Libera() { p->Release(); }
        } libera{preview};
        preview->Execute(&relatorio);
        return;
    }
    const std::string arquivo = q.FieldByName("ARQUIVO").AsString() + ".PDF";
    relatorio.ExportToPdf(arquivo);
    const std::string bytes = rtl::ReadFileText(arquivo);
    db::TQuery grava(nullptr);
    grava.SetDatabaseName("Data_Base");
    grava.SQL().Add(
        "BEGIN UPDATE KORVA_FIN.TITULO_RECEBER_ANEXO SET NOME_RELATORIO = :nome, RELATORIO_APROVACAO = :relatorio"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :titulo;"
        " IF SQL%ROWCOUNT = 0 THEN INSERT INTO KORVA_FIN.TITULO_RECEBER_ANEXO (ID_TITULO_RECEBER_ANEXO,"
        " SEQUENCIAL_TITULO_RECEBER, NOME_RELATORIO, RELATORIO_APROVACAO) VALUES (KORVA_FIN.SQ_TITULO_RECEBER_ANEXO.NEXTVAL,"
        " :titulo, :nome, :relatorio); END IF; COMMIT; END;");
    grava.ParamByName("nome").SetAsString(arquivo);
    grava.ParamByName("relatorio").SetAsBlob(rtl::Bytes(bytes.begin(), bytes.end()));
    grava.ParamByName("titulo").SetAsFloat(Chave);
    grava.ExecSQL();
    rtl::DeleteFile(arquivo);
}

void TF_Titulo_Receber_Novo::MostraDivergenciaHomologacao() {
    auto* r = new TF_Rel_DivergenciaHomologacao(this);
    struct Libera {
        TF_Rel_DivergenciaHomologacao* f;
        ~Libera() { f->Free(); }
    } libera{r};
    r->Pr_ImprimeDivergenciaHomologacao();
}

void TF_Titulo_Receber_Novo::b_BoletoClick(rtl::TObject*) {
    // The titles the clerk is asked about, as the grid lists them before any
    // slip is made; the run works these and no other.
    const std::vector<TituloMarcado> marcados = TitulosMarcados();
    const int n = QuantidadeSelecionados();
    if (n < 1) {
        vcl::MessageDlg("Nenhum título foi selecionado.", vcl::mtWarning, {vcl::mbOK});
        return;
    }
    const std::string s = n >= 2 ? "s" : "";
    if (vcl::MessageDlg("Confirma a geração do" + s + " boleto" + s + " do" + s + " Título" + s + " selecionado" + s + "?",
                        vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return;
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    if (!d) throw rtl::Exception("Tela de detalhe do título não está aberta.");
    db::TQuery& q = *Q_Titulo_Receber;
    q.DisableControls();
    // However the run ends, the list is read again and its controls come
    // back (the reopen runs first); a failing reopen is shown unless the
    // run's own error came first.
    rtl::TFinally reativa([&q] { q.EnableControls(); });
    rtl::TFinally rele([d, &q] {
        d->ImpressaoBoletoPelaTelaTituloReceber = false;
        q.Close();
        q.Open();
    });
    BoletosNovos = QuantidadeBoletosNovos();
    d->vMostrouTelaImpressaoBoleto = false;
    d->vErroHomologacao = false;
    if (BoletosNovos > 0) {
        d->ImpressaoBoletoPelaTelaTituloReceber = true;
        d->FormShow(d);
        d->vErroHomologacao = false;
        d->btnNovoBoletoClick(d->btnNovoBoleto);
        d->ImpressaoBoletoPelaTelaTituloReceber = false;
    }
    // Titles that had slips before the run: printed or shown again.
    q.First();
    for (const TituloMarcado& marcado : marcados) {
        d->ImpressaoBoletoPelaTelaTituloReceber = true;
        const double chave = marcado.Chave;
        if (!marcado.TemBoleto || !q.Locate("CHAVE", rtl::Variant(chave))) continue;
        try {
            if (!IniciaTituloBoleto(q, chave)) {
                // recorded against the title
            } else if (d->vMostrouTelaImpressaoBoleto) {
                U_EdocImpressaoBoleto::ExigeBoletoEntregue(U_EdocImpressaoBoleto::ImprimeBoletoGuardado(
                    this, U_KORVA::Nvl(q.FieldByName("CODIGO_EMPRESA").Value(), 0).AsFloat(), chave,
                    ImprimeVisualiza == "V", true));
            } else {
                auto* dialogo = vcl::CreateForm<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this, d->TelasBoleto());
                struct Libera {
                    TF_Titulo_Receber_Novo_Detalhe_Boleto* f;
                    ~Libera() {
                        if (F_Titulo_Receber_Novo_Detalhe_Boleto == f) F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;
                        f->Free();
                    }
                } libera{dialogo};
                F_Titulo_Receber_Novo_Detalhe_Boleto = dialogo;
                dialogo->ImpressaoBoletoPelaTelaTituloReceber = true;
                dialogo->setSequencialTitulo(chave);
                dialogo->HabilitaDesabilitaComponentes(BoletosNovos > 0);
                dialogo->ShowModal();
                d->vMostrouTelaImpressaoBoleto = true;
            }
        } catch (const rtl::EAbort&) {
            // stopped after its own message
        } catch (const std::exception& e) {
            InsereInconsistencia(e.what(), chave);
        }
    }
    if (d->vErroHomologacao) MostraDivergenciaHomologacao();
}
