-- The NF-e species and series of the company's invoices, and the average
-- weights of a hook and a pallet that the truck carries besides the goods.
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  ESPECIE                       VARCHAR2(10),
  SERIE                         VARCHAR2(3),
  PESO_MEDIO_GANCHO             NUMBER(15,3),
  PESO_MEDIO_PALLET             NUMBER(15,3),
  ATIVAR_PESO_PALLET_EXPEDICAO  NUMBER(1)
);
