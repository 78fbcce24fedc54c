-- Discounts granted by payment condition (company, representative,
-- customer, species and condition; a null key matches every value), with
-- the ceilings up to which a user may type one.
CREATE TABLE KORVA_VEN.CONDICAO_DESCONTO (
  ID_CONDICAO_DESCONTO          NUMBER NOT NULL PRIMARY KEY,
  CODIGO_EMPRESA                NUMBER,
  CODIGO_REPRESENTANTE          NUMBER,
  CODIGO_CLIENTE                NUMBER,
  ID_ESPECIE_COBRANCA           NUMBER,
  SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER,
  DESCONTO_PROMOCIONAL          NUMBER(7,4),
  DESCONTO_PROMOCIONAL_ATE      NUMBER(7,4),
  DESCONTO_ESPECIAL             NUMBER(7,4),
  DESCONTO_ESPECIAL_ATE         NUMBER(7,4),
  DESCONTO_FINANCEIRO           NUMBER(7,4),
  DESCONTO_FINANCEIRO_ATE       NUMBER(7,4)
);
