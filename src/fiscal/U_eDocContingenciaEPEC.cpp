/*
 * Builds and runs a dialog that lists fiscal notes awaiting authorisation, lets the user tick
 * some, and sends them through the manager screen. The ticks live in the SEL field of Q_Nota,
 * which the grid, the marking buttons and the batch in processar share. A batch stores the ticked
 * ids in KORVA.CLAUSULA_IN, filters Q_Nota down to them, hands it to the manager's
 * resolverNFeFacade and copies back its progress log. The query also reads the ids under key 2, so
 * notes sent from here remain listed on the next reload whatever their new status. Scroll events
 * on Q_Nota drive the progress counter while vEnviandoSefaz is 1.
 */
#include "fiscal/U_eDocContingenciaEPEC.h"

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

// Starts null; the constructor does not assign it, it only hands it to ClearOnFree.
TF_eDocContingenciaEPEC* F_eDocContingenciaEPEC = nullptr;

// Creates the query before the data source and grid that refer to it, and binds the handlers last,
// once the labels they write to exist. The query is not opened here: that waits for FormShow,
// after FormCreate has emptied key 2.
TF_eDocContingenciaEPEC::TF_eDocContingenciaEPEC(rtl::TComponent* AOwner) : TF_DetailGrid5(AOwner) {
    using namespace vcl;
    SetName("F_eDocContingenciaEPEC");
    SetCaption("Documentos em Contingência EPEC não Autorizados");
    Position = poScreenCenter;
    ClientWidth = 980;
    ClientHeight = 560;
    ClearOnFree(F_eDocContingenciaEPEC);
    // The inherited exit button is replaced by SpeedButton2, whose handler still runs the base
    // B_SairClick before closing.
    for (TSpeedButton* b : {B_Novo, B_Sair}) {
        b->SetVisible(false);
        b->SetEnabled(false);
    }
    B_Grava->SetCaption("&Transmitir");
    B_Grava->Hint = "Transmitir NFe";
    // Positions are absolute: a 65 wide button at 70 ends at 135 and the next starts at 136.
    // Widening one means moving every button to its right.
    auto botao = [this](const char* nome, const char* titulo, const char* dica, int esquerda, int largura = 65) {
        return Make<TSpeedButton>(this, Panel_ToolBar, nome).Caption(titulo).Hint(dica).Bounds(esquerda, 4, largura, 26).Get();
    };
    B_Transmitir = botao("B_Transmitir", "&Grava", "Gravar e fechar a tela", 70);
    b_Resolver = botao("b_Resolver", "&Resolver", "Resolver NFe", 136);
    b_localiza = botao("b_localiza", "&Localiza", "Localizar NFe", 202);
    // The marking buttons have no picture: they show what their hints say.
    b_SelecionarTodos = botao("b_SelecionarTodos", "Selecionar Todos", "Selecionar Todos", 268, 124);
    b_DesmarcarTodos = botao("b_DesmarcarTodos", "Desmarcar Todos", "Desmarcar Todos", 394, 124);
    b_InverterSelecao = botao("b_InverterSelecao", "Inverter Seleção", "Inverter Seleção", 520, 124);
    SpeedButton2 = botao("SpeedButton2", "&Sair", "Fechar a janela", 646);
    btnExportaRomaneioExcel = Make<TcxButton>(this, Panel_ToolBar, "btnExportaRomaneioExcel")
                                  .Hint("Exportar para Excel")
                                  .Bounds(712, 4, 30, 26)
                                  .Visible(false);

    Q_Nota = Make<db::TQuery>(this, "Q_Nota").Get();
    Q_Nota->SetDatabaseName("Data_Base");
    // SEL is a computed column, so ticks are held in the client's update cache. Nothing here
    // applies them to the database, and closing the query drops them.
    Q_Nota->SetCachedUpdates(true);
    // A note is listed while it has emission form 4 and status P or R, or when its id is stored
    // under key 2. Say a P note is sent and becomes A: the first condition fails, key 2 still
    // lists it, SEL comes back as 0 and it counts in QTD_AUTORIZADOS. The OVER () totals repeat on
    // each row, so the current row is enough to read them. A missing model falls back to '55',
    // while a note without a matching ENTIDADE is left out by the inner join.
    for (const char* l :
         {"SELECT /*9038*/ DECODE(N.SITUACAO, 'P', 1, 'D', 1, 'R', 1, 0) SEL, NVL(M.CODIGO, '55') MODELO,",
          "       N.ESPECIE, N.SERIE, N.NUMERO_DOCUMENTO, N.CATEGORIA, N.ID_ENTIDADE_DEST, N.NOME_DEST, N.DATA_EMISSAO,",
          "       N.DATA_SAIDA_ENTRADA, N.VALOR_TOTAL, N.ID_NOTA_FISCAL, N.CHAVE_ACESSO, N.SITUACAO, N.CODIGO_EMPRESA,",
          "       N.TIPO_DOCUMENTO, N.FORMA_EMISSAO, N.PESO_BRUTO, N.ARQUIVO_NFE,",
          "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA,",
          "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO,",
          "       E.CODIGO_ENTIDADE CODIGO_ENTIDADE_DEST, E.NOME RAZAO,",
          "       N.USUARIO_CRIACAO || ' ' || TO_CHAR(N.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI:SS') CRIACAO,",
          "       SUM(DECODE(N.SITUACAO, 'R', 1, 'P', 1, 0)) OVER () QTD_ERROS,",
          "       SUM(DECODE(N.SITUACAO, 'A', 1, 0)) OVER () QTD_AUTORIZADOS,",
          "       KORVA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(N.SEQUENCIAL_NOTA) LINHA_DIGITAVEL,",
          "       COUNT(*) OVER () QTD_TOTAL",
          "  FROM KORVA_NFE.NOTA_FISCAL N",
          "  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD",
          "  JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = N.ID_ENTIDADE_DEST",
          " WHERE (N.FORMA_EMISSAO = 4 AND N.SITUACAO IN ('P', 'R'))",
          "    OR N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2)",
          " ORDER BY N.NUMERO_DOCUMENTO"})
        Q_Nota->SQL().Add(l);
    DS_Nota = Make<db::TDataSource>(this, "DS_Nota").Get();
    DS_Nota->SetDataSet(Q_Nota);

    Make<TLabel>(this, this, "lblTransm").Caption("Documentos Enviados:").Pos(8, 40);
    lblTransmQTD = Make<TLabel>(this, this, "lblTransmQTD").Caption("0 / 0").Pos(130, 40);
    Make<TLabel>(this, this, "lblAutorizados").Caption("Autorizados:").Pos(220, 40);
    lblAutorizadosQTD = Make<TLabel>(this, this, "lblAutorizadosQTD").Caption("0").Pos(290, 40);
    Make<TLabel>(this, this, "lblErros").Caption("Com Erro:").Pos(340, 40);
    lblErrosQTD = Make<TLabel>(this, this, "lblErrosQTD").Caption("0").Pos(400, 40);

    cxGrid1 = Make<TcxGrid>(this, this, "cxGrid1").Bounds(8, 60, 964, 360);
    cxGrid1DBTableView1 = Make<TcxGridDBTableView>(this, cxGrid1, "cxGrid1DBTableView1");
    cxGrid1DBTableView1->DataController.SetDataSource(DS_Nota);
    cxGrid1DBTableView1->DataController.KeyFieldNames = "ID_NOTA_FISCAL";
    cxGrid1DBTableView1->OptionsData.Inserting = false;
    cxGrid1DBTableView1->OptionsData.Deleting = false;
    const std::pair<const char*, const char*> colunas[] = {
        {"SEL", ""},                       {"MODELO", "Mod."},          {"ESPECIE", "Esp."},
        {"SERIE", "Serie "},               {"NUMERO_DOCUMENTO", "Documento"}, {"ID_NOTA_FISCAL", "Chave"},
        {"MODO", "Modo "},                 {"SITUACAO_NOTA", "Situação"}, {"CODIGO_ENTIDADE_DEST", "Destinatário"},
        {"NOME_DEST", "Razão Social"},     {"DATA_EMISSAO", "Emissão"},  {"DATA_SAIDA_ENTRADA", "Saída/Entrada"},
        {"VALOR_TOTAL", "Valor Total"},    {"CATEGORIA", "Categoria "},  {"CRIACAO", "Usuário Criação"},
        {"CHAVE_ACESSO", "Chave de Acesso"}};
    // The component name is the view name plus the field, as in cxGrid1DBTableView1SEL, so a field
    // should appear once in the list.
    for (const auto& [campo, titulo] : colunas) {
        auto* c = Make<TcxGridDBColumn>(this, cxGrid1DBTableView1, std::string("cxGrid1DBTableView1") + campo)
                      .Set(&TcxGridColumn::Caption, std::string(titulo))
                      .Get();
        c->DataBinding.FieldName = campo;
        // SEL is the one editable column. Its checkbox values must stay 1 and 0, matching the
        // DECODE in the query and the test and filter in processar.
        if (std::string(campo) == "SEL") {
            auto& p = c->SetPropertiesClass<TcxCheckBoxProperties>();
            p.ValueChecked = 1;
            p.ValueUnchecked = 0;
        } else {
            c->Options.Editing = false;
        }
    }
    cxGrid1Level1 = Make<TcxGridLevel>(this, cxGrid1, "cxGrid1Level1");
    cxGrid1Level1->SetGridView(cxGrid1DBTableView1);

    auto* grupo = Make<TGroupBox>(this, this, "GroupBoxProgresso").Caption("Progresso").Bounds(8, 424, 964, 130).Get();
    RichProgresso = Make<TRichEdit>(this, grupo, "RichProgresso").Align(alClient).ReadOnly(true);

    OnCreate = rtl::Bind(this, &TF_eDocContingenciaEPEC::FormCreate);
    OnShow = rtl::Bind(this, &TF_eDocContingenciaEPEC::FormShow);
    Q_Nota->AfterOpen = rtl::Bind(this, &TF_eDocContingenciaEPEC::Q_NotaAfterOpen);
    Q_Nota->AfterScroll = rtl::Bind(this, &TF_eDocContingenciaEPEC::Q_NotaAfterScroll);
    B_Grava->OnClick = [this](rtl::TObject*) { processar(false); };
    B_Transmitir->OnClick = [this](rtl::TObject*) { processar(false); };
    b_Resolver->OnClick = [this](rtl::TObject*) { processar(true); };
    b_localiza->OnClick = [this](rtl::TObject*) { abrirNotas(); };
    b_SelecionarTodos->OnClick = [this](rtl::TObject*) { marcar(1); };
    b_DesmarcarTodos->OnClick = [this](rtl::TObject*) { marcar(0); };
    b_InverterSelecao->OnClick = [this](rtl::TObject*) { marcar(2); };
    btnExportaRomaneioExcel->OnClick = [this](rtl::TObject*) {
        if (Q_Nota->Active() && !Q_Nota->IsEmpty()) U_KORVA::ExportaGridExcel(cxGrid1DBTableView1);
    };
    SpeedButton2->OnClick = [this](rtl::TObject* s) {
        TF_DetailGrid5::B_SairClick(s);
        Close();
    };
}

// Key 2 is emptied before the first opening, so ids left from an earlier use do not bring extra
// notes into the list.
void TF_eDocContingenciaEPEC::FormCreate(rtl::TObject* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    vEnviandoSefaz = 0;
    qtdEnvio = 0;
    U_KORVA::LimpaClausulaIn(2);
}

void TF_eDocContingenciaEPEC::FormShow(rtl::TObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    abrirNotas();
}

// Closing first forces a fresh read from the database; it also discards ticks changed by hand and
// restores the SEL values the query computes.
void TF_eDocContingenciaEPEC::abrirNotas() {
    Q_Nota->Close();
    Q_Nota->Open();
}

// The total is the window count computed when the query was opened, so the filter set during a
// batch does not lower it. An empty dataset has no row to read and shows 0.
void TF_eDocContingenciaEPEC::MostraEnvio() {
    const int total = Q_Nota->IsEmpty() ? 0 : int(Q_Nota->FieldByName("QTD_TOTAL").AsInteger());
    lblTransmQTD->SetCaption(std::to_string(qtdEnvio) + " / " + std::to_string(total));
}

void TF_eDocContingenciaEPEC::Q_NotaAfterOpen(db::TDataSet& DataSet) {
    MostraEnvio();
    // With no rows there is no current record to take the totals from, so the labels get "0".
    auto valor = [&DataSet](const char* c) { return DataSet.IsEmpty() ? std::string("0") : DataSet.FieldByName(c).AsString(); };
    lblAutorizadosQTD->SetCaption(valor("QTD_AUTORIZADOS"));
    lblErrosQTD->SetCaption(valor("QTD_ERROS"));
}

// Counts progress by cursor movement: while a batch runs, each scroll stands for one more note.
void TF_eDocContingenciaEPEC::Q_NotaAfterScroll(db::TDataSet& DataSet) {
    if (vEnviandoSefaz == 1) ++qtdEnvio;
    const int total = DataSet.IsEmpty() ? 0 : int(DataSet.FieldByName("QTD_TOTAL").AsInteger());
    // Extra moves, such as a return to the first row, would push the count past the list. With 3
    // notes, a fourth scroll gives 4, which is cut back to 3 and shown as "3 / 3".
    if (total < qtdEnvio) qtdEnvio = total;
    MostraEnvio();
}

// Takes 0 to untick, 1 to tick and any other value to invert. The list is reloaded first, so the
// marking works on the SEL values from the query.
void TF_eDocContingenciaEPEC::marcar(int modo) {
    if (Q_Nota->Active()) abrirNotas();
    if (!Q_Nota->Active()) return;
    Q_Nota->First();
    const U_eDoc_Comum::TMarca marca = modo == 0   ? U_eDoc_Comum::TMarca::Desmarca
                                       : modo == 1 ? U_eDoc_Comum::TMarca::Seleciona
                                                   : U_eDoc_Comum::TMarca::Inverte;
    U_eDoc_Comum::MarcaSelecao(cxGrid1DBTableView1, Q_Nota, marca);
}

// Locks or unlocks the buttons that start a batch together with the tick column, so the selection
// cannot change while it is being sent. The other columns stay read-only even when editing is
// enabled.
void TF_eDocContingenciaEPEC::HabilitaEdicao(bool habilitar) {
    B_Grava->SetEnabled(habilitar);
    B_Transmitir->SetEnabled(habilitar);
    b_Resolver->SetEnabled(habilitar);
    for (int i = 0; i < cxGrid1DBTableView1->ColumnCount(); ++i) {
        vcl::TcxGridColumn* c = cxGrid1DBTableView1->Columns(i);
        c->Options.Editing = habilitar && c->BoundFieldName() == "SEL";
    }
}

// Sends the ticked notes; with regerar true, each one is first regenerated in the database by
// regerarNFe.
void TF_eDocContingenciaEPEC::processar(bool regerar) {
    // The destructor restores the screen on every way out, including an exception from the
    // database or the manager. The flag goes to 0 before the filter is removed, so scrolls caused
    // by that removal are not counted as notes sent.
    struct Volta {
        TF_eDocContingenciaEPEC* f;
        ~Volta() {
            f->HabilitaEdicao(true);
            f->vEnviandoSefaz = 0;
            // The whole list shows again once the batch is over.
            if (f->Q_Nota->Filtered()) f->Q_Nota->SetFiltered(false);
            if (f->RichProgresso->CanFocus()) f->RichProgresso->SetFocus();
        }
    } volta{this};
    HabilitaEdicao(false);
    vEnviandoSefaz = 1;
    if (!Q_Nota->Active()) Q_Nota->Open();
    Q_Nota->First();
    // Keys 1 and 10 start empty for each batch. Key 2 is deliberately left out: it gathers the ids
    // of all batches since FormCreate, which keeps their notes in the list.
    U_KORVA::LimpaClausulaIn(1);
    U_KORVA::LimpaClausulaIn(10);
    for (Q_Nota->First(); !Q_Nota->Eof(); Q_Nota->Next()) {
        if (Q_Nota->FieldByName("SEL").AsInteger() != 1) continue;
        const double id = Q_Nota->FieldByName("ID_NOTA_FISCAL").AsFloat();
        // Regeneration comes before the id is stored. If it throws, the loop ends and nothing is
        // handed to the manager, but notes regenerated earlier in the loop stay committed.
        if (regerar) regerarNFe(id);
        U_KORVA::InsereClausulaIn(1, id);
        U_KORVA::InsereClausulaIn(2, id);
    }
    // The manager's resolve walks every row it is handed: only the ticked
    // notes go, not the authorised ones kept listed nor the unticked ones.
    Q_Nota->SetFilter("SEL = 1");
    Q_Nota->SetFiltered(true);
    // The selection loop above already moved the cursor with the flag set, so the counter is reset
    // here, just before the real sending.
    qtdEnvio = 0;
    RichProgresso->Lines.Clear();
    RichProgresso->SelAttributes.Color = vcl::clRed;
    RichProgresso->SelAttributes.Style = {vcl::fsBold};
    RichProgresso->AppendLine("Aguarde o processamento em vermelho");
    // The manager screen that opened the dialog does the work, either mode.
    TF_eDoc_Base* tela = dynamic_cast<TF_eDoc_Base*>(Owner());
    if (!tela) tela = F_eDoc_Nativo;
    if (!tela) tela = F_eDoc;
    if (tela) {
        // Reopened after the ids are stored, so its rows are fetched anew for this batch.
        tela->Q_NFeSelecionada->Close();
        tela->Q_NFeSelecionada->Open();
        Q_Nota->First();
        tela->resolverNFeFacade(*Q_Nota);
        // The waiting message is replaced by the manager's log. Attributes are set before each
        // append because new text takes the current ones, which keeps each line's own colour and
        // style.
        RichProgresso->Lines.Clear();
        vcl::TRichEdit* log = tela->RichProgresso;
        RichProgresso->SelAttributes = log->SelAttributes;
        for (int i = 0; i < log->Lines.Count(); ++i) {
            RichProgresso->SelAttributes = log->LineAttributes(i);
            RichProgresso->AppendLine(log->Lines[i]);
        }
        if (RichProgresso->CanFocus()) RichProgresso->SetFocus();
    }
    // Resets the style, otherwise the closing line would inherit that of the last line copied.
    RichProgresso->SelAttributes = vcl::TTextAttributes();
    RichProgresso->AppendLine("Processo Concluído");
}

// Rebuilds one note by running a PL/SQL block assembled for its origin: GERAR_NFE for the note,
// then GERAR_ITEM_NFE for each source item.
void TF_eDocContingenciaEPEC::regerarNFe(double id_nota_fiscal) {
    struct Origem {
        const char* origens;
        const char* itens;
    };
    // The source items of each origin, linked to the note's own number.
    static constexpr Origem kOrigens[] = {
        {"F", "SELECT ID_ITEM_SAIDA_PRODUTO ITEM FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = V_SEQUENCIAL"},
        {"A", "SELECT SEQUENCIAL_ITEM_NOTA_SERVICO ITEM FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = V_SEQUENCIAL"},
        {"ES", "SELECT SEQUENCIAL_ITEM_ENTRADA ITEM FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = V_SEQUENCIAL"},
        {"FEA,FE", "SELECT ID_ITEM_ESPECIE_NOTA ITEM FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = V_SEQUENCIAL"},
        {"FEM,FE", "SELECT ID_ITEM_DESCRICAO_NOTA ITEM FROM KORVA_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = V_SEQUENCIAL"},
        {"DS", "SELECT I.ID_DEVOLUCAO_CLIENTE_ITEM ITEM FROM KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM I, "
               "KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DN, KORVA_VEN.DEVOLUCAO_CLIENTE D "
               "WHERE DN.ID_DEVOLUCAO_CLIENTE_NOTA = I.ID_DEVOLUCAO_CLIENTE_NOTA "
               "AND D.ID_DEVOLUCAO_CLIENTE = DN.ID_DEVOLUCAO_CLIENTE AND D.SEQUENCIAL_NOTA_ENTRADA = V_SEQUENCIAL"},
        {"DE", "SELECT I.ID_ITEM_NOTA_DEVOLUCAO ITEM FROM KORVA_PEC.ITEM_NOTA_DEVOLUCAO I, "
               "KORVA_MAT.ENTRADA_NOTA_DEVOLUCAO EN, KORVA_MAT.NOTA_DEVOLUCAO ND "
               "WHERE EN.ID_ENTRADA_NOTA_DEVOLUCAO = I.ID_ENTRADA_NOTA_DEVOLUCAO "
               "AND ND.ID_NOTA_DEVOLUCAO = EN.ID_NOTA_DEVOLUCAO AND ND.SEQUENCIAL_NOTA_SAIDA = V_SEQUENCIAL"},
    };
    db::TQuery origem;
    origem.SetDatabaseName("Data_Base");
    origem.SQL().Add("SELECT ORIGEM FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
    origem.ParamByName("ID").SetAsFloat(id_nota_fiscal);
    origem.Open();
    // An origin that is empty or absent from the table adds no loop, leaving just the GERAR_NFE
    // call. For an unknown id, the SELECT INTO in the block raises an error.
    const std::string o = origem.IsEmpty() ? std::string() : origem.Fields(0).AsString();
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    for (const char* l :
         {"DECLARE", "  V_SEQUENCIAL NUMBER;", "  V_ORIGEM VARCHAR2(5);", "BEGIN",
          "  korva.pkg_rpl.enable_replication_mode;",
          "  SELECT N.SEQUENCIAL_NOTA, N.ORIGEM INTO V_SEQUENCIAL, V_ORIGEM",
          "    FROM KORVA_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL = :p_id_nota_fiscal;",
          "  KORVA_NFE.PKG_NOTA_FISCAL.GERAR_NFE(V_SEQUENCIAL, V_ORIGEM, 1);"})
        q.SQL().Add(l);
    // Only the item loops of the note's origin go into the block.
    for (const Origem& r : kOrigens) {
        bool dela = false;
        // Compares whole codes, not substrings: "F" must not match the entry "FEA,FE".
        for (const std::string& x : U_KORVA::SeparaTexto(r.origens, ",")) dela = dela || x == o;
        if (!dela) continue;
        q.SQL().Add(std::string("  FOR R IN (") + r.itens + ") LOOP");
        q.SQL().Add("    KORVA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(R.ITEM, V_ORIGEM, 1);");
        q.SQL().Add("  END LOOP;");
    }
    // Replication mode is switched off on both the normal and the error path, so a failure does
    // not leave it on. RAISE then passes the original error to the caller.
    for (const char* l : {"  COMMIT;", "  korva.pkg_rpl.disable_replication_mode;", "EXCEPTION WHEN OTHERS THEN",
                          "  korva.pkg_rpl.disable_replication_mode;", "  RAISE;", "END;"})
        q.SQL().Add(l);
    q.ParamByName("p_id_nota_fiscal").SetAsFloat(id_nota_fiscal);
    // Any failure is rethrown as rtl::Exception with the same text, which ends the batch in
    // processar.
    try {
        q.ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}
