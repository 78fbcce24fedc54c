-- The bank accounts a write-off type may settle into; a type without rows
-- here may use every account.
CREATE TABLE KORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE (
  CODIGO_TIPO_BAIXA          NUMBER(3) NOT NULL,
  SEQUENCIAL_CONTA_CORRENTE  NUMBER NOT NULL,
  PRIMARY KEY (CODIGO_TIPO_BAIXA, SEQUENCIAL_CONTA_CORRENTE)
);
