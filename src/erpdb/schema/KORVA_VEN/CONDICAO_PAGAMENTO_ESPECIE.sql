-- The payment species a payment condition allows; a condition without
-- rows allows every species.
CREATE TABLE KORVA_VEN.CONDICAO_PAGAMENTO_ESPECIE (
  SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER NOT NULL,
  ID_ESPECIE_COBRANCA           NUMBER NOT NULL
);
