-- The category flags the inbound-invoice list shows and its record rules
-- read: titles, books and accounting, the user permission, purchase-order
-- dates, physical reception, assets on closing.
ALTER TABLE KORVA_MAT.CATEGORIA_NOTA_ENTRADA ADD (
  OBRIGATORIO_TITULO_PAGAR       NUMBER(1),
  REGISTRO_88_GRF                NUMBER(1),
  CREDITO_CIAP                   NUMBER(1),
  LIVRO_FISCAL                   NUMBER(1),
  CONTABILIZAR                   NUMBER(1),
  EXIGE_OS_MNT_APLICACAO_DIRETA  NUMBER(1),
  REALIZAR_APONTAMENTO_RET_REM   NUMBER(1),
  UTILIZA_PERMISSAO_USUARIO      NUMBER(1),
  VALIDAR_EMISSAO_ORDEM_COMPRA   NUMBER(1),
  POSSUI_RECEPCAO_FISICA         NUMBER(1),
  SOLICITA_NUMERO_RECEPCAO       NUMBER(1),
  INFORMAR_EQUIPAMENTO_ITEM      NUMBER(1)
);
