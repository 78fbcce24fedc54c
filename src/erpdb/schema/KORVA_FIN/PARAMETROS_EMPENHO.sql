-- Per-commitment financial parameters of a company's parameter row: the
-- least days between a payable title's emission and due date.
CREATE TABLE KORVA_FIN.PARAMETROS_EMPENHO (
  ID_PARAMETROS_EMPENHO   NUMBER NOT NULL PRIMARY KEY,
  ID_PARAMETRO            NUMBER,
  CODIGO_EMPENHO          NUMBER,
  DIAS_MINIMO_VENCIMENTO  NUMBER
);
