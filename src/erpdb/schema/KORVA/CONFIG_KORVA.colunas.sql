-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA.CONFIG_KORVA ADD (
  IMPRESSAO_VENCIMENTO_FAT        VARCHAR2(1),
  INICIO_BAIXA_OC_FECHAMENTO      DATE,
  INICIO_FECHAMENTO_COMISSAO      DATE,
  INICIO_IMPOSTO_ENTRADA_AUTO     DATE,
  INI_FECHAMENTO_COMISSAO_COMPRA  DATE,
  TIPO_PRECO                      VARCHAR2(2),
  UTILIZA_EMITENTE_TITULO         NUMBER(1),
  UTILIZA_FECHAMENTO_FIN_FRETE    NUMBER(1)
);
