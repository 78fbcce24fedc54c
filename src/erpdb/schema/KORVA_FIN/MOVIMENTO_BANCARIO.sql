-- Bank account movements: a payment's debit, a reversal's credit.
-- SITUACAO 'C' marks a reconciled movement.
CREATE TABLE KORVA_FIN.MOVIMENTO_BANCARIO (
  SEQUENCIAL_MOVIMENTO_BANCARIO  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_CONTA_CORRENTE      NUMBER,
  CODIGO_ESPECIE_MOVIMENTO       NUMBER,
  DOCUMENTO                      VARCHAR2(30),
  DATA                           DATE,
  VALOR                          NUMBER(15,2),
  SITUACAO                       VARCHAR2(1)
);
