// After the posting's commit: the new invoice shown alone in the workspace's
// list, its XML kept with it, its close through the detail screen, the
// messages of the interactive import, the detail opened on the invoice and
// this screen closed. Nothing here is undone: the invoice stays posted.
#include <exception>
#include <string>

#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/aberturas/Entrada.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/ConfirmacaoOperacao.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "rtl/Exception.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ListaSoNotaGravada(double Empresa, double Nota) {
    // The list holds just the new invoice.
    db::TQuery& lista = *F_Nota_Entrada_Novo->Q_Nota_Entrada;
    lista.Close();
    // Without the clerk's last search condition, which would hide it and
    // leave the close below on an empty list.
    if (!F_Nota_Entrada_Novo->SQLOriginalNotaEntrada.empty())
        lista.SQL().SetText(F_Nota_Entrada_Novo->SQLOriginalNotaEntrada);
    lista.ParamByName("ELIMINAR_FILTRO_DATA").DataType = db::ftInteger;
    lista.ParamByName("ELIMINAR_FILTRO_DATA").SetAsInteger(1);
    for (const char* p : {"ABERTA", "DIVERGENTE", "FECHADA", "ADVERTENCIA", "CANCELADA", "DENEGADA"})
        lista.ParamByName(p).SetAsString("S");
    lista.ParamByName("CODIGO_EMPRESA").DataType = db::ftFloat;
    lista.ParamByName("CODIGO_EMPRESA").SetAsFloat(Empresa);
    lista.ParamByName("SEQUENCIAL_NOTA_ENTRADA").DataType = db::ftFloat;
    lista.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(Nota);
    lista.Open();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FechaNotaGravada(double Nota) {
    if (!F_Nota_Entrada_Novo) return;
    const bool interativo = !U_Nota_Entrada_Flags::ImportacaoMultiCTe;
    // The panel goes away again whatever happens below.
    struct Painel {
        vcl::TPanel* p;
        ~Painel() { p->SetVisible(false); }
    } painel{pnlGerandoNota};
    if (interativo) {
        // Centred by integer halves; the platform paints what is visible.
        const vcl::TRect area = ClientArea();
        pnlGerandoNota->Left = area.Width() / 2 - pnlGerandoNota->Width / 2;
        pnlGerandoNota->Top = area.Height() / 2 - pnlGerandoNota->Height / 2;
        pnlGerandoNota->SetVisible(true);
    }
    INotaEntradaDetalhe* detalhe = F_Nota_Entrada_Novo->DetalheNovo;
    if (detalhe && detalhe->Membros().SequenceNotaEntradaImportacao)
        *detalhe->Membros().SequenceNotaEntradaImportacao = Nota;
    ListaSoNotaGravada(CodigoEmpresa, Nota);
    GravaXMLNotaEntrada(Nota);
    if (!detalhe) {
        U_Nota_Entrada_Flags::ImportadoComInconsistencia = true;
        return;
    }
    // The detail closes the invoice as the import left it: its items, no
    // occurrence report asked, the party the header names.
    xmlimport_detail::ItensDetalheNaNota(detalhe->Membros(), Nota);
    db::TQuery* nota = F_Nota_Entrada_Novo->Q_Nota_Entrada;
    db::TField* devolucao = nota->FindField("DEVOLUCAO");
    detalhe->HabilitaFornecedorOuCliente(devolucao ? int(devolucao->AsInteger()) : 0);
    // A refusal has shown its own message: the invoice stays posted, open.
    try {
        detalhe->FechaNotaImportada(nota);
    } catch (const std::exception&) {
        U_Nota_Entrada_Flags::ImportadoComInconsistencia = true;
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MensagensGravacao(double /*Nota*/) {
    if (U_Nota_Entrada_Flags::ImportacaoMultiCTe) {
        if (U_Nota_Entrada_Flags::ImportadoComInconsistencia)
            throw rtl::Exception("Multi CTe importado com inconsistências");
        return;
    }
    if (U_Nota_Entrada_Flags::ImportadoComInconsistencia) {
        vcl::Application->MessageBox("Documento " + NumeroNota + " - Importado com inconsistências!", "Atenção",
                                     vcl::MB_OK | vcl::MB_ICONWARNING);
        return;
    }
    // The recipient's confirmation of the NF-e (the detail's closing sends
    // none during an import); a refusal stops here, the invoice posted.
    if (nEspecie == "NFE")
        xmlimport_detail::ConfirmaOperacao(
            F_Nota_Entrada_Novo ? int(F_Nota_Entrada_Novo->Q_Nota_Entrada->FieldByName("CODIGO_EMPRESA").AsInteger())
                                : int(CodigoEmpresa),
            nChaveAcesso, "Confirmação", "");
    vcl::Application->MessageBox("Documento " + NumeroNota + " - Dados Importados com sucesso.", "Informação",
                                 vcl::MB_OK | vcl::MB_ICONINFORMATION);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AbreNotaGravada(double /*Nota*/) {
    if (F_Nota_Entrada_Novo && F_Nota_Entrada_Novo->DetalheNovo)
        F_Nota_Entrada_Novo->DetalheNovo->AlteraRegistro(F_Nota_Entrada_Novo->Q_Nota_Entrada);
    Close();
}
