-- The receivables a payment transaction settled (offset) for a customer.
CREATE TABLE KORVA_FIN.RECEBIMENTO_FATURA (
  ID_RECEBIMENTO_FATURA       NUMBER NOT NULL PRIMARY KEY,
  ID_TRANSACAO_RECEBER_PAGAR  NUMBER,
  SEQUENCIAL_TITULO_RECEBER   NUMBER,
  CODIGO_CLIENTE              NUMBER,
  DATA                        DATE,
  VALOR                       NUMBER(15,2)
);
