-- Where the goods of an export NF-e leave the country: the place of
-- shipment of its order's containers, else the note's own.
CREATE OR REPLACE VIEW KORVA_NFE.VW_COMERCIO_EXTERIOR2 AS
  SELECT N.ID_NOTA_FISCAL,
         N.UF_EMBARQUE,
         N.LOCAL_EMBARQUE
    FROM KORVA_NFE.NOTA_FISCAL N
   WHERE N.UF_EMBARQUE IS NOT NULL
     AND N.LOCAL_EMBARQUE IS NOT NULL
     AND SUBSTR(N.NATUREZA_OPERACAO, 1, 1) = '7';
