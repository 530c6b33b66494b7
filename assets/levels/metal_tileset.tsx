<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" name="metal_tileset" tilewidth="32" tileheight="32" spacing="2" margin="1" tilecount="48" columns="6">
 <image source="../graphics/metal_tileset.png" width="204" height="272"/>
</tileset>
