-- The instalments of a payment condition: each falls due QUANTIDADE_DIAS
-- after the order's delivery.
CREATE TABLE KORVA_VEN.PARCELA_CONDICAO (
  SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER NOT NULL,
  NUMERO_PARCELA                NUMBER NOT NULL,
  QUANTIDADE_DIAS               NUMBER
);
