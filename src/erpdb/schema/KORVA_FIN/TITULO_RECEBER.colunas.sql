-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_FIN.TITULO_RECEBER ADD (
  CODIGO_TIPO_BAIXA            NUMBER(3),
  DATA_INTEGRACAO              DATE,
  NUMERO_RECNO_DATAFLEX        NUMBER,
  USUARIO_BAIXA                VARCHAR2(30),
  CODIGO_CLIENTE_EMITENTE      NUMBER,
  CODIGO_CEDENTE               NUMBER,
  CODIGO_REPRESENTANTE_BAIXA   NUMBER,
  CODIGO_OBJETO_CUSTO          NUMBER,
  ABATIMENTO                   NUMBER(15,2),
  TERMO_RESPONSABILIDADE       NUMBER(1),
  VALOR_CAMBIO_FATURAMENTO     NUMBER(15,6),
  SEQUENCIAL_BORDERO           NUMBER,
  SEQUENCIAL_TITULO_ANTERIOR   NUMBER,
  MANUAL                       NUMBER(1),
  OBSERVACAO                   VARCHAR2(4000),
  RETORNADO_CARTEIRA_COBRANCA  NUMBER(1)
);
