-- 1: the closing of this kind makes its own payable title (an inbound
-- note cannot settle it).
ALTER TABLE KORVA_FIN.ESPECIE_COMISSAO ADD (
  GERAR_TITULO NUMBER(1)
);
