-- The payment indicator of the NF-e: 0 cash, 1 term, 2 other.
ALTER TABLE KORVA_VEN.CONDICAO_PAGAMENTO ADD (
  TIPO_CONDICAO  NUMBER(1)
);
