-- The category switches the inbound invoice detail applies to its screen
-- and to the note: taxes, stock, commissions, orders, transport, returns.
ALTER TABLE KORVA_MAT.CATEGORIA_NOTA_ENTRADA ADD (
  NOTA_TRANSFERENCIA_ICMS         NUMBER(1),
  NFE_ESTORNO                     NUMBER(1),
  SERVICOS                        NUMBER(1),
  ESTOQUE                         NUMBER(1),
  CONTA_DEBITO                    NUMBER(1),
  EFD_REGISTROC100                NUMBER(1),
  UTILIZA_INVOICE                 NUMBER(1),
  VALIDA_COMISSAO                 NUMBER(1),
  VALIDA_COMISSAO_COMPRA          NUMBER(1),
  VALIDA_FECHAMENTO_FRETE_COMPRA  NUMBER(1),
  PORTARIA_CAT108_2013            NUMBER(1),
  RELACIONAR_DOCUMENTOS           NUMBER(1),
  CREDITO_ICMS_ATIVO_PERMANENTE   NUMBER(1),
  UTILIZA_QUANTIDADE_CAIXA        NUMBER(1),
  EXIGE_ORDEM_ABASTECIMENTO       NUMBER(1),
  INCLUIR_ESC_PIS_COFINS          NUMBER(1),
  POSSUI_RECEPCAO_MATERIAL        NUMBER(1),
  CONTRATO_DESPESA                NUMBER(1),
  NFE_PRODUTOR_RURAL              NUMBER(1),
  PERMITIR_DIGITACAO_MANUAL       NUMBER(1)
);
