// The native manager's frame: its components, creation and settings, the
// entry operations of the NF-e, purchase-order and loading-list tabs, the
// selections and the service-status refresh.
#include "fiscal/U_eDoc_Nativo.h"

#include <algorithm>

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/Components.h"
#include "foundation/U_KORVA.h"
#include "misc/Spool.h"
#include "net/IdHTTP.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

TF_eDoc_Nativo* F_eDoc_Nativo = nullptr;

TF_eDoc_Nativo::TF_eDoc_Nativo(rtl::TComponent* AOwner) : TF_eDoc_Base(AOwner) {
    using namespace vcl;
    SetName("F_eDoc_Nativo");
    spdNFe = Make<edoc::TspdNFe>(this, "spdNFe").Get();
    spdCTe = Make<edoc::TspdCTe>(this, "spdCTe").Get();
    spdMDFe = Make<edoc::TspdMDFe>(this, "spdMDFe").Get();
    // A copy the folder refuses must not cost the answer: the protocol is
    // recorded and the copy's failure shows in red.
    for (edoc::TspdComponente* c : std::initializer_list<edoc::TspdComponente*>{spdNFe, spdCTe, spdMDFe})
        c->AoFalharArquivo = [this](const std::string& m) { exibirLog(m, U_eDoc_Comum::kCorFalha); };
    lblImpressoras = Make<TLabel>(this, Panel1, "lblImpressoras").Caption("Impressora").Pos(8, 120);
    cmbImpressoras = Make<TComboBox>(this, Panel1, "cmbImpressoras").Bounds(80, 116, 220, 21);
    cmbImpressoras->Style = csDropDownList;

    IdHTTP1 = Make<net::TIdHTTP>(this, "IdHTTP1").Get();
    CriaComponentesEnvio();
    Q_Parametros->AfterOpen = rtl::Bind(this, &TF_eDoc_Nativo::Q_ParametrosAfterOpen);
    CriaComponentesModos();
    CriaConsultasGruposTX2(false);
    CriaConsultasNFeTX2(false);
    CriaComponentesCancelamento();
    CriaComponentesEmail();
    CriaComponentesMDFeNativo();
    CriaComponentesImpressao();
    CriaContadorBoletos();
    FAnexoTransportadora = [this](double id, db::TQuery& nota) { anexarNotaTransportadora(id, nota); };
    SqlParametrosPlugBoleto();

    OnCreate = rtl::Bind(this, &TF_eDoc_Nativo::FormCreate);
    OnShow = rtl::Bind(this, &TF_eDoc_Nativo::FormShow);
    TimerStandBy->OnTimer = rtl::Bind(this, &TF_eDoc_Nativo::TimerStandByTimer);
    // This screen's status timer runs from creation (the server's screen
    // starts it with a status query only): the button the first status
    // query turns off comes back with the tick even when that query does
    // not start the timer (an expired certificate).
    TimerAtualizaStatus->SetEnabled(true);
    cmbImpressoras->OnCloseUp = rtl::Bind(this, &TF_eDoc_Nativo::cmbImpressorasCloseUp);
}

void TF_eDoc_Nativo::CriaComponentesModos() {
    using namespace vcl;
    // The SVC line's caption stands before its status: the status lines start
    // after the widest caption the modes give it, and each status has two
    // lines to the window's edge, room for a service's longest reason
    // ("Não foi possível verificar o status do serviço"). The mode box and
    // the contingency reason follow below them.
    Label22 = Make<TLabel>(this, Panel1, "Label22").Caption("Situação SVC").Pos(708, 47);
    int legenda = 0;
    for (const char* c : {"Situação SVC", "Situação SVC-AN", "Situação SVC-RS", "Situação SVC-SP"})
        legenda = std::max(legenda, ScreenTextWidth(Label22, c));
    const int inicio = Label22->Left + legenda + 6;
    lblAmbiente->SetLeft(inicio);
    for (auto [l, topo] : {std::pair{lblSefaz, 21}, std::pair{lblScan, 47}}) {
        l->AutoSize = false;
        l->WordWrap = true;
        l->SetBounds(inicio, topo, ClientWidth - inicio - 2, 26);
    }
    comboModo->Top = 75;
    GroupBoxMotivoContingencia->SetBounds(838, 74, 155, 38);
    ComboBoxMotivoContingencia->Top = 14;
    auto botao = [this](TWinControl* pai, const char* nome, const char* titulo, int esquerda, int topo) {
        return Make<TcxButton>(this, pai, nome).Caption(titulo).Bounds(esquerda, topo, 84, 25).Get();
    };
    btnEncerra = botao(GroupBoxEdoc, "btnEncerra", "Encerra", 502, 78);
    btnEncerra->SetVisible(false);
    btnGerarBoleto = botao(Panel4, "btnGerarBoleto", "Gerar Boleto", 276, 2);
    BtnMonitoramento = botao(GroupBoxEdoc, "BtnMonitoramento", "Monitoramento", 588, 78);
    BtnMonitoramento->Width = 104;
    BtnMonitoramento->SetVisible(false);
    BtnMonitoramento->OnClick = rtl::Bind(static_cast<TF_eDoc_Base*>(this), &TF_eDoc_Base::BtnMonitoramentoClick);
    ligarBotaoContingencia(botao(pnlAlerta, "btnContingencia", "Transmitir", 600, 0));

    btnAtualizaStatus->OnClick = rtl::Bind(this, &TF_eDoc_Nativo::btnAtualizaStatusClick);
    comboModo->OnCloseUp = rtl::Bind(this, &TF_eDoc_Nativo::comboModoCloseUpNativo);
    btnGerarBoleto->OnClick = rtl::Bind(this, &TF_eDoc_Nativo::btnGerarBoletoClick);
    btnExportaRomaneioExcel->OnClick = rtl::Bind(static_cast<TF_eDoc_Base*>(this), &TF_eDoc_Base::btnExportaRomaneioExcelClick);
}

TF_eDoc_Nativo::~TF_eDoc_Nativo() {
    if (F_eDoc_Nativo == this) F_eDoc_Nativo = nullptr;
}

void TF_eDoc_Nativo::FormCreate(rtl::TObject* Sender) {
    FFalhouCriacao = true;
    TF_Single_Form5::FormCreate(Sender);
    FormCreateBase();
    cmbImpressoras->Items.Clear();
    const std::vector<std::string> impressoras = misc::InstalledPrinters();
    for (const std::string& p : impressoras) cmbImpressoras->Items.Add(p);
    if (!impressoras.empty()) cmbImpressoras->Items.Add("");

    rtl::TIniFile ini(rtl::ApplicationDir() + kArquivoConfigNFe);
    const std::string intervalo = ini.ReadString("NFe", "IntervaloConsulta", "");
    const std::string tentativas = ini.ReadString("NFe", "NumeroTentativas", "");
    // A value that is not a number stops the creation: the receipt polling
    // would otherwise run with a setting nobody chose.
    FIntervaloConsultaSefaz = intervalo.empty() ? 5000 : rtl::StrToInt(intervalo);
    FNumeroTentativas = tentativas.empty() ? 2 : rtl::StrToInt(tentativas);
    if (intervalo.empty()) ini.WriteString("NFe", "IntervaloConsulta", "5000");
    if (tentativas.empty()) ini.WriteString("NFe", "NumeroTentativas", "2");

    // The printer choice is each user's and outlives the process: it stays
    // in the user's own temporary folder, not in this process's nor in the
    // one all users share. A folder refused there (another user's, open to
    // others, not made) costs only that choice: the screen opens with no
    // printer chosen and the red line says why.
    FNomeImpressora.clear();
    try {
        rtl::TIniFile edoc(rtl::UserTempDir() + kArquivoEDoc);
        FNomeImpressora = edoc.ReadString("NFe", "Printer", "");
    } catch (const rtl::EFCreateError& e) {
        exibirLog(e.what(), U_eDoc_Comum::kCorFalha);
    }
    selecionarImpressora();
    FFalhouCriacao = false;
}

void TF_eDoc_Nativo::selecionarImpressora() {
    int escolhida = -1;
    for (int i = 0; i < cmbImpressoras->Items.Count(); ++i)
        if (cmbImpressoras->Items[i] == FNomeImpressora) escolhida = i;
    cmbImpressoras->SetItemIndex(escolhida);
}

void TF_eDoc_Nativo::gravarImpressora() {
    FNomeImpressora = cmbImpressoras->Text();
    rtl::TIniFile edoc(rtl::UserTempDir() + kArquivoEDoc);
    edoc.WriteString("NFe", "Printer", FNomeImpressora);
}

void TF_eDoc_Nativo::abrirParametros() { U_eDoc_Comum::ReabreParaEmpresa(*Q_Parametros, EmpresaAtiva()); }

void TF_eDoc_Nativo::fncSetEmitenteCTe(double pEmitente) { FEmitente_CTe = pEmitente; }

// ---- entry operations ------------------------------------------------------------------

TNFe TF_eDoc_Nativo::gerenciarNFe(int id_nota_fiscal) {
    TNFe r;
    struct Limpa {
        bool& flag;
        ~Limpa() { flag = false; }
    } limpa{V_ExistGuiaRecolhimento};
    MostraAba(TabSheetNFe);
    Q_NFe->Close();
    Q_NFe->ParamByName("id_nota_fiscal").SetAsFloat(id_nota_fiscal);
    Q_NFe->Open();
    const bool entrada = vIdentificador == kIdentificadorEntrada;
    if (entrada) {
        Q_NotasDestinadas->Close();
        Q_NotasDestinadas->ParamByName("id_nota_fiscal").SetAsFloat(id_nota_fiscal);
        Q_NotasDestinadas->Open();
    }
    const bool importada = entrada && !Q_NotasDestinadas->IsEmpty() &&
                           Q_NotasDestinadas->FieldByName("IMPORTADA").AsInteger() == 1;
    if (Q_NFe->IsEmpty() && !importada) {
        vcl::MessageDlg("Não foi encontrado nenhum documento eletrônico a ser gerenciado", vcl::mtWarning,
                        {vcl::mbOK});
        return r;
    }
    FIs_NFCe = !Q_NFe->IsEmpty() && Q_NFe->FieldByName("IS_NFCE").AsInteger() == 1;
    if (FIs_NFCe) spdNFCe = U_ControleTipoDocumento::criarComponenteNFCe(int(Q_NFe->FieldByName("CODIGO_EMPRESA").AsInteger()));
    LeParametrosEmpresa();

    if (importada) {
        // A received document: print and export only.
        MostraAba(TabSheetDFe);
        comboModo->SetEnabled(false);
        GroupCancelamento->SetVisible(false);
        GroupBoxEdoc->SetVisible(true);
        for (vcl::TcxButton* b : {btnEnvia, btnResolve, btnCancela, btnInutiliza, btnReenvia, btnComprovante,
                                  btnDocumentos, BtnCertificados, btnTermoCompromisso, btnExportaRomaneioExcel})
            b->SetVisible(false);
        for (vcl::TcxButton* b : {btnPreview, btnImprime, btnExporta}) b->SetVisible(true);
        const bool cte = Q_NotasDestinadas->FieldByName("ESPECIE").AsString() == "CTE";
        LblDanfeDacte->SetCaption(cte ? "DACTE" : "DANFE");
        TabSheetDFe->SetCaption(cte ? " CTe " : " NFe ");
        if (UtilizaNFe()) {
            abrirParametros();
            VerificaVencimentoCertificado("nfe");
            pnlVerificaCertificado->SetVisible(true);
            Pnl_Impressao->SetVisible(false);
            Height = 531;
        }
        IndicadoresModo();
        ShowModal();
        return r;
    }

    GroupCancelamento->SetVisible(Q_NFe->FieldByName("SITUACAO").AsString() == "C");
    if (!UtilizaNFe()) {
        MostraPainelImpressao(607);
    } else {
        abrirParametros();
        VerificaVencimentoCertificado("nfe");
        carregarMotivosDaEmpresa();
        MostraPainelOperacoes(605);
    }
    V_ExistGuiaRecolhimento = guiaRecolhimentoDaNota(Q_NFe->FieldByName("ID_NOTA_FISCAL").AsFloat());
    IndicadoresModo();
    ShowModal();
    r.id_nota = int(Q_NFe->FieldByName("ID_NOTA_FISCAL").AsInteger());
    r.situacao = Q_NFe->FieldByName("SITUACAO").AsString();
    r.descricao_situacao = Q_NFe->FieldByName("SITUACAO_NOTA").AsString();
    return r;
}

void TF_eDoc_Nativo::gerenciarOrdemCompra(int id_ordem_compra) {
    struct Limpa {
        TF_eDoc_Nativo* f;
        ~Limpa() { f->V_ValidaSigSifApuracaoFechamentoAbate = f->V_ExistGuiaRecolhimento = false; }
    } limpa{this};
    MostraAba(TabSheetOrdemCompra);
    if (auto* c = DBTVOrdemCompra->GetColumnByFieldName("ID_NOTA_FISCAL")) c->Visible = false;
    Q_OrdemCompra->Close();
    Q_OrdemCompra->ParamByName("id_ordem_compra_gado").SetAsFloat(id_ordem_compra);
    Q_OrdemCompra->Open();
    if (Q_OrdemCompra->IsEmpty()) {
        vcl::MessageDlg(kSemDocumentos, vcl::mtWarning, {vcl::mbOK});
        return;
    }
    LeParametrosEmpresa();
    carregarModosNFe();
    consultarStatusNFe();
    carregarMotivosDaEmpresa();
    GroupBoxMotivoContingencia->SetVisible(spdNFe->ModoOperacao != edoc::moNormal);
    lblAmbiente->SetCaption(spdNFe->Ambiente == edoc::taProducao ? "Produção" : "Homologação");
    VerificaVencimentoCertificado("nfe");
    V_ValidaSigSifApuracaoFechamentoAbate = PossuiApuracaoAbateFechada(id_ordem_compra);
    V_ExistGuiaRecolhimento = possuiGuiaRecolhimentoOrdemCompra(id_ordem_compra, EmpresaAtiva());
    ShowModal();
    if (!Q_OrdemCompra->IsEmpty()) Q_OrdemCompra->Edit();
    carregarModosNFe();
}

void TF_eDoc_Nativo::gerenciarRomaneio() {
    try {
        MostraAba(TabSheetRomaneio);
        Q_Romaneio->Close();
        Q_Romaneio->Open();
        LeParametrosEmpresa();
        if (Q_Romaneio->IsEmpty()) {
            vcl::MessageDlg(kSemDocumentos, vcl::mtWarning, {vcl::mbOK});
        } else {
            if (!UtilizaNFe()) {
                MostraPainelImpressao(600);
                GroupBoxEdoc->SetVisible(false);
            } else {
                abrirParametros();
                VerificaVencimentoCertificado("nfe");
                carregarMotivosDaEmpresa();
                carregarModosNFe();
                consultarStatusNFe();
                GroupBoxMotivoContingencia->SetVisible(spdNFe->ModoOperacao != edoc::moNormal);
                lblAmbiente->SetCaption(spdNFe->Ambiente == edoc::taProducao ? "Produção" : "Homologação");
                MostraPainelOperacoes(600);
            }
            Q_Romaneio->First();
            // The first list's lookups: opening the grid does not count as scrolling to it.
            const int romaneio = int(Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsInteger());
            carregarViagemRomaneio(romaneio);
            verificarViagemFaturada(romaneio, 0);
            PageControl1->SetActivePage(TabSheetRomaneio);
            ShowModal();
            if (Q_Romaneio->Active() && !Q_Romaneio->IsEmpty()) Q_Romaneio->Edit();
            carregarModosNFe();
        }
    } catch (...) {
        U_KORVA::LimpaClausulaIn(14);
        throw;
    }
    U_KORVA::LimpaClausulaIn(14);
}

void TF_eDoc_Nativo::gerenciarNFSe(int id_nota_fiscal) {
    MostraAba(TabSheetNFSe);
    Q_NFSe->Close();
    Q_NFSe->ParamByName("id_nota_fiscal").SetAsFloat(id_nota_fiscal);
    Q_NFSe->Open();
    if (Q_NFSe->IsEmpty()) {
        vcl::MessageDlg(kSemDocumentos, vcl::mtWarning, {vcl::mbOK});
        return;
    }
    abrirParametros();
    VerificaVencimentoCertificado("nfse");
    carregarMotivosDaEmpresa();
    // The company of the notes on screen decides whether it operates e-Doc or only prints.
    auto vendas = NovaConsulta({"SELECT UTILIZA_NFE FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    vendas->ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaAtiva());
    vendas->Open();
    if (vendas->IsEmpty() || vendas->Fields(0).AsInteger() != 1)
        MostraPainelImpressao(607);
    else
        MostraPainelOperacoes(600);
    ShowModal();
    if (Q_NFSe->Active() && !Q_NFSe->IsEmpty()) Q_NFSe->Edit();
    carregarModoNormalNFSe();
}

// ---- modes and status ----------------------------------------------------------------

void TF_eDoc_Nativo::IndicadoresModo() {
    if (FIs_NFCe) {
        carregarModoNormal();
        consultarStatusNFCe();
        GroupBoxMotivoContingencia->SetVisible(false);
        lblAmbiente->SetCaption(spdNFCe && spdNFCe->Ambiente == edoc::taProducao ? "Produção" : "Homologação");
    } else {
        carregarModosNFe();
        consultarStatusNFe();
        GroupBoxMotivoContingencia->SetVisible(spdNFe->ModoOperacao != edoc::moNormal);
        lblAmbiente->SetCaption(spdNFe->Ambiente == edoc::taProducao ? "Produção" : "Homologação");
    }
}

void TF_eDoc_Nativo::atualizarStatusServico() {
    TFormaEmissao forma;
    retornarFormaEmissao(forma);
    if (U_eDoc_Comum::PaisEmpresa5860() || !btnAtualizaStatus->Enabled() ||
        forma.codigo == 5 || forma.codigo == 4)
        return;
    try {
        btnAtualizaStatus->SetEnabled(false);
        exibirLog("Consultando Status do Serviço...", U_eDoc_Comum::kCorPasso);
        consultarStatusNFe();
        if (spdNFe->VencimentoCertificado() >= U_KORVA::RetornaDataServidor()) {
            if (spdNFe->ModoOperacao != edoc::moEPEC) TimerAtualizaStatus->SetEnabled(true);
            RichProgresso->Lines.Clear();
        }
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}
