-- An inbound note settles an entity's purchase-commission ("CG") or
-- purchase-freight ("FG") closing: the type takes two letters.
ALTER TABLE KORVA_VEN.CONTA_CORRENTE_ENTIDADE MODIFY (TIPO VARCHAR2(2));
