-- The payment conditions a customer situation allows (a null company:
-- every company); PRINCIPAL marks the situation's main condition.
CREATE TABLE KORVA_FIN.CONDICAO_SITUACAO (
  SEQUENCIAL_SITUACAO_CLIENTE    NUMBER NOT NULL,
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER NOT NULL,
  CODIGO_EMPRESA                 NUMBER,
  PRINCIPAL                      NUMBER(1)
);
