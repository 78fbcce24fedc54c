// One pre-dated cheque: its defaults from the title it pays, the field
// exits and lookups, the due-date and bar-code checks, and the cheque
// reader (serial port or typing reader) that fills bank, agency, account
// and cheque number from the CMC-7 line.
#include "finance/receivables/U_Recebimento_Titulo_Cheque_Detalhe.h"

#include <string>

#include "cport/CPort.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Banco.h"
#include "finance/receivables/U_Recebimento_Titulo_Cheque.h"
#include "finance/receivables/detail/Detalhe.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/LeitorSerial.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using vcl::Make;
using U_Recebimento_Titulo_Banco::kF3;
using U_Recebimento_Titulo_Banco::Erro;
namespace rd = receivables_detail;

TF_Recebimento_Titulo_Cheque_Detalhe* F_Recebimento_Titulo_Cheque_Detalhe = nullptr;

namespace {

const char* const kVencimentoPassado = "Data de vencimento não pode ser menor que a data atual!";


db::TQuery& Cheques() { return *F_Recebimento_Titulo->Q_Cheque_Pre; }
db::TQuery& Recebimentos() { return *F_Recebimento_Titulo->Q_Recebimento_Titulo; }

template <class T>
T* LigadoCheque(rtl::TComponent* owner, vcl::TWinControl* parent, const char* nome, const char* campo, int left, int top,
                int width) {
    T* c = Make<T>(owner, parent, nome).Bounds(left, top, width, 21).Get();
    c->SetDataSource(F_Recebimento_Titulo ? F_Recebimento_Titulo->DS_Cheque_Pre : nullptr);
    c->SetDataField(campo);
    return c;
}

// A date box before today (an empty one is not).
bool AntesDeHoje(const db::TField& f) {
    return !rd::SemValor(f) && rtl::DateOf(f.AsDateTime()) < rtl::DateOf(U_KORVA::RetornaDataServidor());
}

}  // namespace

bool SeparaCMC7(const std::string& linha, TCMC7& partes) {
    if (linha.size() != 30) return false;
    partes.Banco = linha.substr(0, 3);
    partes.Agencia = linha.substr(3, 4);
    partes.Cheque = linha.substr(11, 6);
    partes.Conta = linha.substr(23, 6);
    partes.Linha = linha;
    return true;
}

void ConfiguraPortaLeitor(cport::TComPort& porta, db::TQuery* linha) {
    const char* const kPortaPadrao = "COM2";
    porta.Port = kPortaPadrao;
    porta.BaudRate = cport::br2400;
    porta.DataBits = cport::dbSeven;
    porta.Parity.Bits = cport::prNone;
    porta.StopBits = cport::sbOneStopBit;
    porta.FlowControl.SetFlowControl(cport::fcNone);
    porta.FlowControl.ControlDTR = cport::dtrDisable;
    porta.FlowControl.ControlRTS = cport::rtsDisable;
    if (linha && !linha->IsEmpty()) {
        foundation::AplicaParametrosLeitor(porta, *linha);
        // A row without a port name reads on the default port.
        if (porta.Port.empty()) porta.Port = kPortaPadrao;
    }
}

TF_Recebimento_Titulo_Cheque_Detalhe::TF_Recebimento_Titulo_Cheque_Detalhe(rtl::TComponent* AOwner)
    : TF_DetailGrid2(AOwner) {
    using namespace vcl;
    SetName("F_Recebimento_Titulo_Cheque_Detalhe");
    SetCaption("Detalhe Recebimento Cheque");
    Width = 600;
    Height = 380;
    ClearOnFree(F_Recebimento_Titulo_Cheque_Detalhe);
    auto* painel = Make<TPanel>(this, this, "Panel1").Align(alClient).Get();
    int n = 0;
    auto rotulo = [&](const char* texto, int left, int top) {
        return Make<TLabel>(this, painel, "Label" + rtl::IntToStr(++n)).Caption(texto).Pos(left, top).Get();
    };
    rotulo("Código Barra", 8, 8);
    DBEdit_CodigoBarra = LigadoCheque<TDBEdit>(this, painel, "DBEdit_CodigoBarra", "CODIGO_BARRA", 8, 24, 300);
    b_codigo_barra = Make<TSpeedButton>(this, painel, "b_codigo_barra").Caption("Código Barra").Bounds(312, 24, 90, 21);
    b_configurar = Make<TSpeedButton>(this, painel, "b_configurar").Caption("Configurar").Bounds(406, 24, 80, 21);
    ComLed1 = Make<cport::TComLed>(this, painel, "ComLed1").Bounds(492, 26, 16, 16).ShowHint(true).Hint("Leitor Desativado");
    rotulo("Banco", 8, 52);
    DBEdit_Banco = LigadoCheque<TDBEdit>(this, painel, "DBEdit_Banco", "CODIGO_BANCO", 8, 68, 50);
    b_banco = Make<TSpeedButton>(this, painel, "b_banco").Caption("...").Bounds(60, 68, 22, 21);
    DBEdit_NomeBanco = LigadoCheque<TDBEdit>(this, painel, "DBEdit_NomeBanco", "BANCO", 86, 68, 200);
    rotulo("Agência", 296, 52);
    DBEdit_Agencia = LigadoCheque<TDBEdit>(this, painel, "DBEdit_Agencia", "CODIGO_AGENCIA", 296, 68, 60);
    rotulo("Conta", 364, 52);
    DBEdit_Conta = LigadoCheque<TDBEdit>(this, painel, "DBEdit_Conta", "NUMERO_CONTA", 364, 68, 100);
    rotulo("Cheque", 472, 52);
    DBEdit_Cheque = LigadoCheque<TDBEdit>(this, painel, "DBEdit_Cheque", "NUMERO_CHEQUE", 472, 68, 100);
    rotulo("Vencimento Original", 8, 96);
    DBEdit_VencimentoOriginal =
        LigadoCheque<TDBDateEdit>(this, painel, "DBEdit_VencimentoOriginal", "VENCIMENTO_ORIGINAL", 8, 112, 100);
    rotulo("Vencimento", 116, 96);
    DBEdit_Vencimento = LigadoCheque<TDBDateEdit>(this, painel, "DBEdit_Vencimento", "VENCIMENTO", 116, 112, 100);
    rotulo("Valor", 224, 96);
    DBEdit_Valor = LigadoCheque<TDBEdit>(this, painel, "DBEdit_Valor", "VALOR", 224, 112, 110);
    rotulo("Portador", 342, 96);
    DBEdit_Portador = LigadoCheque<TDBEdit>(this, painel, "DBEdit_Portador", "PORTADOR", 342, 112, 230);
    rotulo("Espécie", 8, 140);
    DBEdit_Especie = LigadoCheque<TDBEdit>(this, painel, "DBEdit_Especie", "CODIGO_ESPECIE", 8, 156, 50);
    b_especie = Make<TSpeedButton>(this, painel, "b_especie").Caption("...").Bounds(60, 156, 22, 21);
    DBEdit_DescricaoEspecie = LigadoCheque<TDBEdit>(this, painel, "DBEdit_DescricaoEspecie", "DESCRICAO_ESPECIE", 86, 156, 200);
    rotulo("Cobrança", 296, 140);
    DBEdit_Cobranca = LigadoCheque<TDBEdit>(this, painel, "DBEdit_Cobranca", "NUMERO_COBRANCA", 296, 156, 80);
    rotulo("Cliente", 8, 184);
    DBEdit_Cliente = LigadoCheque<TDBEdit>(this, painel, "DBEdit_Cliente", "CODIGO_CLIENTE", 8, 200, 80);
    Label_Cliente = Make<TLabel>(this, painel, "Label_Cliente").Caption("").Pos(96, 204).Get();
    Label_Empenho = rotulo("Empenho", 8, 228);
    DBEdit_Empenho = LigadoCheque<TDBEdit>(this, painel, "DBEdit_Empenho", "CODIGO_EMPENHO", 8, 244, 80);
    DBEdit_DescricaoEmpenho = LigadoCheque<TDBEdit>(this, painel, "DBEdit_DescricaoEmpenho", "EMPENHO", 96, 244, 300);
    for (TDBEdit* e : {DBEdit_NomeBanco, DBEdit_DescricaoEspecie, DBEdit_Cliente, DBEdit_Empenho, DBEdit_DescricaoEmpenho})
        rd::Escrita(e, false);

    ComPort1 = Make<cport::TComPort>(this, "ComPort1").Get();
    ComDataPacket1 = Make<cport::TComDataPacket>(this, "ComDataPacket1").Get();
    ComDataPacket1->SetComPort(ComPort1);
    ComDataPacket1->StartString = std::string("\x02") + "<";
    ComDataPacket1->StopString = std::string(":") + "\x03";
    ComDataPacket1->OnPacket = [this](vcl::TObject*, const std::string& s) { LeituraPorta(s); };
    ComLed1->SetComPort(ComPort1);
    ComLed1->OnChange = [this](vcl::TObject*, cport::TLedState s) {
        ComLed1->Hint = s == cport::lsOn ? "Leitor Ativado" : "Leitor Desativado";
    };
    ConfiguraPortaLeitor(*ComPort1, nullptr);
    Q_ParametroPerifericos = rd::NovaConsulta(this, "Q_ParametroPerifericos",
                                              {"SELECT * FROM korva_pcp.parametro_balanca",
                                               " WHERE codigo_empresa = :codigo_empresa", "   AND estacao = :estacao"});

    using T = TF_Recebimento_Titulo_Cheque_Detalhe;
    FirstTabField = DBEdit_Banco;
    DBEdit_Banco->OnExit = rtl::Bind(this, &T::BancoExit);
    b_banco->OnClick = rtl::Bind(this, &T::b_bancoClick);
    DBEdit_Especie->OnExit = rtl::Bind(this, &T::EspecieExit);
    b_especie->OnClick = rtl::Bind(this, &T::b_especieClick);
    for (TDBEdit* e : {DBEdit_Banco, DBEdit_Especie}) e->OnKeyDown = rtl::Bind(this, &T::CampoKeyDown);
    DBEdit_VencimentoOriginal->OnExit = rtl::Bind(this, &T::VencimentoOriginalExit);
    DBEdit_Vencimento->OnExit = rtl::Bind(this, &T::VencimentoExit);
    DBEdit_CodigoBarra->OnExit = rtl::Bind(this, &T::CodigoBarraExit);
    b_codigo_barra->OnClick = rtl::Bind(this, &T::b_codigo_barraClick);
    b_configurar->OnClick = rtl::Bind(this, &T::b_configurarClick);
    OnShow = rtl::Bind(this, &T::FormShow);
    OnDestroy = rtl::Bind(this, &T::FormDestroy);
}

bool TF_Recebimento_Titulo_Cheque_Detalhe::Inserindo() const { return MainTable && MainTable->State() == db::dsInsert; }

void TF_Recebimento_Titulo_Cheque_Detalhe::FormShow(rtl::TObject* Sender) {
    FirstTabField = DBEdit_Banco;
    TF_DetailGrid2::FormShow(Sender);
    Label_Empenho->SetCaption(rd::Config("plano_contas_unificado") != 0 ? "Conta Contábil" : "Empenho");
    db::TQuery& c = Cheques();
    db::TQuery& w = Recebimentos();
    TF_Recebimento_Titulo_Cheque* dialogo = F_Recebimento_Titulo_Cheque;
    if (dialogo && dialogo->operacao == "N" && (c.State() == db::dsInsert || c.State() == db::dsEdit)) {
        c.FieldByName("CODIGO_CLIENTE").SetValue(w.FieldByName("CODIGO_CLIENTE").Value());
        c.FieldByName("CODIGO_EMPENHO").SetValue(w.FieldByName("CODIGO_EMPENHO").Value());
        c.FieldByName("NUMERO_COBRANCA").SetAsInteger(0);
        if (mostra_valor) {
            double total = 0;
            for (w.First(); !w.Eof(); w.Next()) total += rd::Numero(w.FieldByName("VALOR_LIQUIDO"));
            c.FieldByName("VALOR").SetAsFloat(total);
        }
    }
    if (c.State() == db::dsInsert || c.State() == db::dsEdit)
        c.FieldByName("EMPENHO").SetValue(U_KORVA::RetornaCampo("KORVA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "",
                                                                c.FieldByName("CODIGO_EMPENHO").Value()));
    Label_Cliente->SetCaption(rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", "",
                                                                  c.FieldByName("CODIGO_CLIENTE").Value())));
    // One cheque may pay several titles, and several cheques one title, but
    // not several cheques several titles.
    if (w.RecordCount() < 2 || F_Recebimento_Titulo->v_total_cheques_inserido < 1) {
        if (dialogo) dialogo->b_adiciona_cheque->SetEnabled(true);
        B_Novo->SetEnabled(true);
    } else if (c.State() == db::dsInsert) {
        c.Cancel();
        c.CancelUpdates();
        if (dialogo) dialogo->b_adiciona_cheque->SetEnabled(false);
        Close();
        return;
    } else {
        B_Novo->SetEnabled(false);
    }
    db::TDatabase* base = db::TDatabase::Find("Data_Base");
    if (base && !base->InTransaction()) base->StartTransaction();

    utiliza_leitor_cheque = int(rd::Config("utiliza_leitor_cheque"));
    const bool leitor = utiliza_leitor_cheque == 1;
    b_configurar->SetVisible(leitor);
    ComLed1->SetVisible(leitor);
    for (vcl::TDBEdit* e : {DBEdit_Banco, DBEdit_Agencia, DBEdit_Conta, DBEdit_Cheque}) rd::Escrita(e, !leitor);
    rd::Habilitado(b_banco, !leitor, false);
    if (!leitor) {
        rd::Escrita(DBEdit_CodigoBarra, false);
        rd::Habilitado(b_codigo_barra, false, false);
        return;
    }
    const bool configurado = ConfiguraLeitor();
    const bool digita = !configurado || Tipo_Leitor == "L";
    rd::Escrita(DBEdit_CodigoBarra, digita);
    rd::Habilitado(b_codigo_barra, !digita, false);
    if (DBEdit_CodigoBarra->CanFocus()) DBEdit_CodigoBarra->SetFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::FormDestroy(rtl::TObject*) {
    if (ComPort1 && ComPort1->Connected()) ComPort1->Close();
}

bool TF_Recebimento_Titulo_Cheque_Detalhe::ConfiguraLeitor() {
    try {
        rd::Reabre(*Q_ParametroPerifericos,
                   {{"codigo_empresa", U_KORVA::RetornaEmpresa()},
                    {"estacao", rtl::Variant(rtl::UpperCase(U_KORVA::RetornaNomeMaquina()))}});
        Tipo_Leitor = Q_ParametroPerifericos->IsEmpty() ? std::string()
                                                        : rtl::Trim(Q_ParametroPerifericos->FieldByName("TIPO_LEITOR").AsString());
        if (Q_ParametroPerifericos->IsEmpty() || Tipo_Leitor != "S") return true;
        if (ComPort1->Connected()) ComPort1->Close();
        ConfiguraPortaLeitor(*ComPort1, Q_ParametroPerifericos);
        ComDataPacket1->ResetBuffer();
        ComPort1->Open();
        return true;
    } catch (const rtl::Exception&) {
        Erro("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no cadastro de "
             "parâmetros ou no botão \"Leitor\" desta Tela!");
        return false;
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::LeituraPorta(const std::string& texto) {
    if (vcl::Screen->ActiveForm() != this) return;
    LeituraCheque(texto);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::LeituraCheque(const std::string& texto) {
    try {
        TCMC7 p;
        // A line misread (too short, too long) fills nothing.
        if (!SeparaCMC7(U_KORVA::LimpaCMC7(texto), p)) throw rtl::Exception("CMC-7");
        db::TQuery& c = Cheques();
        if (c.State() != db::dsInsert && c.State() != db::dsEdit) c.Edit();
        c.FieldByName("CODIGO_BANCO").SetAsString(p.Banco);
        BancoExit(nullptr);
        c.FieldByName("CODIGO_AGENCIA").SetAsString(p.Agencia);
        c.FieldByName("NUMERO_CHEQUE").SetAsString(p.Cheque);
        c.FieldByName("NUMERO_CONTA").SetAsString(p.Conta);
        c.FieldByName("CODIGO_BARRA").SetAsString(p.Linha);
        if (DBEdit_VencimentoOriginal->Enabled() && DBEdit_VencimentoOriginal->CanFocus())
            DBEdit_VencimentoOriginal->SetFocus();
    } catch (const rtl::Exception&) {
        Erro("Erro na leitura do cheque!");
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::BancoExit(rtl::TObject*) {
    db::TQuery& c = Cheques();
    if (c.State() != db::dsInsert && c.State() != db::dsEdit) return;
    c.FieldByName("BANCO").SetValue(
        U_KORVA::RetornaCampo("KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO", "", c.FieldByName("CODIGO_BANCO").Value()));
}

void TF_Recebimento_Titulo_Cheque_Detalhe::b_bancoClick(rtl::TObject*) {
    if (!F_PesquisaGlobal) vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
    db::TQuery* q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL().Clear();
    q->SQL().Add("Select nome \"Banco\", codigo_banco \"Código\" FROM KORVA_FIN.Banco");
    q->SQL().Add(" WHERE nome like :WordSearch");
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const rtl::Variant r = F_PesquisaGlobal->Open();
    if (!r.IsNull()) {
        db::TQuery& c = Cheques();
        if (c.State() != db::dsInsert && c.State() != db::dsEdit) c.Edit();
        c.FieldByName("CODIGO_BANCO").SetValue(r);
        BancoExit(DBEdit_Banco);
    }
    if (DBEdit_Banco->CanFocus()) DBEdit_Banco->SetFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::EspecieExit(rtl::TObject*) {
    db::TQuery& c = Cheques();
    if (c.State() != db::dsInsert && c.State() != db::dsEdit) return;
    c.FieldByName("DESCRICAO_ESPECIE")
        .SetValue(U_KORVA::RetornaCampo("KORVA_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", "",
                                        c.FieldByName("CODIGO_ESPECIE").Value()));
}

void TF_Recebimento_Titulo_Cheque_Detalhe::b_especieClick(rtl::TObject*) {
    if (!F_PesquisaGlobal) vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
    db::TQuery* q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL().Clear();
    q->SQL().Add("SELECT Descricao \"Descrição\", Codigo_Especie \"Código\" FROM KORVA_FIN.Especie_Titulo ORDER BY Descricao");
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const rtl::Variant r = F_PesquisaGlobal->Open();
    if (r.IsNull()) return;
    db::TQuery& c = Cheques();
    if (c.State() != db::dsInsert && c.State() != db::dsEdit) c.Edit();
    c.FieldByName("CODIGO_ESPECIE").SetValue(r);
    EspecieExit(DBEdit_Especie);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::CampoKeyDown(rtl::TObject* Sender, uint16_t& Key, vcl::TShiftState) {
    if (Key != kF3) return;
    if (Sender == DBEdit_Banco && b_banco->Enabled()) b_banco->Click();
    if (Sender == DBEdit_Especie && b_especie->Enabled()) b_especie->Click();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::VencimentoOriginalExit(rtl::TObject*) {
    if (!Inserindo()) return;
    db::TQuery& c = Cheques();
    if (AntesDeHoje(c.FieldByName("VENCIMENTO_ORIGINAL"))) {
        Erro(kVencimentoPassado);
        if (DBEdit_VencimentoOriginal->CanFocus()) DBEdit_VencimentoOriginal->SetFocus();
        rtl::Abort();
    }
    c.FieldByName("VENCIMENTO").SetValue(c.FieldByName("VENCIMENTO_ORIGINAL").Value());
}

void TF_Recebimento_Titulo_Cheque_Detalhe::VencimentoExit(rtl::TObject*) {
    if (!AntesDeHoje(Cheques().FieldByName("VENCIMENTO"))) return;
    Erro(kVencimentoPassado);
    if (DBEdit_Vencimento->CanFocus()) DBEdit_Vencimento->SetFocus();
    rtl::Abort();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::CodigoBarraExit(rtl::TObject*) {
    const std::string linha = rtl::Trim(DBEdit_CodigoBarra->Text());
    if (Inserindo() && !linha.empty() && U_KORVA::LimpaCMC7(linha).size() != 30) {
        Erro("Quantidade de caracteres inválida para o código de barras !");
        if (DBEdit_CodigoBarra->CanFocus()) DBEdit_CodigoBarra->SetFocus();
        rtl::Abort();
    }
    if (utiliza_leitor_cheque == 1 && !DBEdit_CodigoBarra->ReadOnly && !linha.empty()) LeituraCheque(linha);
    if (b_codigo_barra->Enabled()) rd::Escrita(DBEdit_CodigoBarra, false);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::b_codigo_barraClick(rtl::TObject*) {
    rd::Escrita(DBEdit_CodigoBarra, true);
    if (DBEdit_CodigoBarra->CanFocus()) DBEdit_CodigoBarra->SetFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::b_configurarClick(rtl::TObject*) {
    try {
        if (ComPort1->Connected()) ComPort1->Close();
        ComPort1->ShowSetupDialog();
        ComPort1->Open();
    } catch (const rtl::Exception&) {
        // The clerk can still type the cheque; the lamp shows the port is off.
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::Novo() {
    TF_DetailGrid2::Novo();
    Label_Cliente->SetCaption("");
    if (F_Recebimento_Titulo_Cheque) F_Recebimento_Titulo_Cheque->operacao = "N";
}

// In return mode the cheque is stored inside the wizard's transaction.
void TF_Recebimento_Titulo_Cheque_Detalhe::Grava() {
    rd::SaiDaDataFocada(*this);
    rd::GravaRegistro(*this, F_Recebimento_Titulo && F_Recebimento_Titulo->devolucao);
    Label_Cliente->SetCaption("");
}
