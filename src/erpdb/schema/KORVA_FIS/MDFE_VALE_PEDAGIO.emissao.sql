-- A toll voucher's payer, value, kind and the vehicle combination it was bought for.
ALTER TABLE KORVA_FIS.MDFE_VALE_PEDAGIO ADD (
  CNPJ_PAGADOR         VARCHAR2(14),
  VALOR                NUMBER(15,2),
  TIPO                 VARCHAR2(2),
  COMBINACAO_VEICULAR  NUMBER(2)
);
