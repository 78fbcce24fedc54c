-- The company's SAT coupons: the field delimiter of the SAT endpoint's
-- answers and the software house's CNPJ the coupons name.
ALTER TABLE KORVA_PDV.PARAMETROS ADD (
  SAT_DELIMITADOR      VARCHAR2(5),
  CNPJ_SOFTWARE_HOUSE  VARCHAR2(14)
);
