-- A title (or one of its modalities) sent in an electronic payment
-- remittance; RETORNO stays empty until the bank's return answers it
-- ('O' paid, 'R' rejected).
CREATE TABLE KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (
  ID_ITEM_PAGAMENTO_ELETRONICO  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_TITULO_PAGAR       NUMBER,
  ID_TITULO_PAGAR_MODALIDADE    NUMBER,
  RETORNO                       VARCHAR2(1)
);
