-- The instalments of a payment condition: each falls due QUANTIDADE_DIAS
-- after the base date (the order's delivery, the note's issue).
CREATE TABLE KORVA_VEN.PARCELA_CONDICAO (
  CODIGO_CONDICAO_PAGAMENTO      VARCHAR2(10),
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER,
  NUMERO_PARCELA                 NUMBER NOT NULL,
  QUANTIDADE_DIAS                NUMBER
);
