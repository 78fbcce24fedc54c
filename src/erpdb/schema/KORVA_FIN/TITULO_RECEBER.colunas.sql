-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_FIN.TITULO_RECEBER ADD (
  CODIGO_TIPO_BAIXA      NUMBER(3),
  DATA_INTEGRACAO        DATE,
  NUMERO_RECNO_DATAFLEX  NUMBER,
  SITUACAO_DUPLICATA     VARCHAR2(1),
  USUARIO_BAIXA          VARCHAR2(30)
);
