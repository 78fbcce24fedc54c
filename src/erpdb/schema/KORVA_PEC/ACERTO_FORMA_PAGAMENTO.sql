-- The payable titles a cattle settlement was paid with, and its advance.
CREATE TABLE KORVA_PEC.ACERTO_FORMA_PAGAMENTO (
  ID_ACERTO_FORMA_PAGAMENTO  NUMBER NOT NULL PRIMARY KEY,
  ID_ACERTO                  NUMBER,
  SEQUENCIAL_TITULO_PAGAR    NUMBER,
  VALOR                      NUMBER(15,2),
  VALOR_ADIANTAMENTO         NUMBER(15,2),
  DATA_ACERTO                DATE
);
