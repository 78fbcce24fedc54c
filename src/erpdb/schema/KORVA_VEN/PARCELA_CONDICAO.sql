-- The instalments of a payment condition: DIAS after the base date.
CREATE TABLE KORVA_VEN.PARCELA_CONDICAO (
  CODIGO_CONDICAO_PAGAMENTO      VARCHAR2(10) NOT NULL,
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER,
  NUMERO_PARCELA                 NUMBER NOT NULL,
  DIAS                           NUMBER
);
