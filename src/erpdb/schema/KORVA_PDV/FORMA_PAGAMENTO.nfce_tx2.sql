-- The payment form's description in the tax layout and its kind
-- (TIPO_PAGAMENTO 3 card).
ALTER TABLE KORVA_PDV.FORMA_PAGAMENTO ADD (
  DESC_MEIO_PAGAMENTO_SEFAZ  VARCHAR2(60),
  TIPO_PAGAMENTO             NUMBER(2)
);
