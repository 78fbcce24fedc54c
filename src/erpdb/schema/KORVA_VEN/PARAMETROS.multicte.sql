-- The shipper's branch code at the outside cargo system.
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  CODIGO_FILIAL_INTEG_MULTI_CTE  VARCHAR2(20)
);
