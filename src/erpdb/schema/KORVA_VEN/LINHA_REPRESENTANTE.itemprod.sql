-- Whether the agent may give a discount on the line's products (0: none).
ALTER TABLE KORVA_VEN.LINHA_REPRESENTANTE ADD (
  DESCONTO  NUMBER(7,2)
);
